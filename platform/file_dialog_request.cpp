/*
 * Reads the dialog's filter text and initial path and builds its extension pattern, all as plain
 * text work.
 */
#include "platform/file_dialog_request.h"

#include <cctype>

namespace platform {

FileFilter ParseFileFilter(std::string_view filter) {
  // Only the first colon splits: "A:b:c" gives description "A" and extension "b:c".
  const auto colon = filter.find(':');
  if (colon == std::string_view::npos) return {std::string(filter), ""};
  return {std::string(filter.substr(0, colon)), std::string(filter.substr(colon + 1))};
}

std::string ExtensionPattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    const unsigned char letter = static_cast<unsigned char>(c);
    // The unsigned value keeps isalpha defined for bytes above 127; non-letters pass as they are,
    // so "m4a" gives "*.[mM]4[aA]".
    if (std::isalpha(letter)) {
      pattern += {'[', static_cast<char>(std::tolower(letter)), static_cast<char>(std::toupper(letter)), ']'};
    } else {
      pattern += c;
    }
  }
  return pattern;
}

InitialPath SplitInitialPath(std::string_view path) {
  // "/tmp/a/pic.png" gives folder "/tmp/a" and name "pic.png"; "/pic.png" gives an empty folder.
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

}  // namespace platform
