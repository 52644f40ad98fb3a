#include "platform/text.h"

#include <algorithm>

namespace platform {

std::int32_t IndexOf(std::string_view text, std::string_view sub, std::int32_t start) {
  if (start < 0) start = 0;
  const auto found = text.find(sub, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (auto at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from)).append(with);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

std::string SliceString(std::string_view text, std::int32_t begin, std::int32_t end) {
  const auto size = static_cast<std::int32_t>(text.size());
  begin = std::clamp(begin, 0, size);
  end = std::clamp(end, 0, size);
  if (end <= begin) return {};
  return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

namespace {

std::string MapLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return result;
}

}  // namespace

std::string Lowercase(std::string_view text) { return MapLetters(text, 'A', 'a'); }

std::string Uppercase(std::string_view text) { return MapLetters(text, 'a', 'A'); }

std::string FromInteger(std::int32_t value) { return std::to_string(value); }

}  // namespace platform
