#include "file_dialog_request.h"

namespace platform {

FileFilter ParseFileFilter(std::string_view filter) {
  const auto colon = filter.find(':');
  if (colon == std::string_view::npos) return {std::string(filter), ""};
  return {std::string(filter.substr(0, colon)), std::string(filter.substr(colon + 1))};
}

InitialPath SplitInitialPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

}  // namespace platform
