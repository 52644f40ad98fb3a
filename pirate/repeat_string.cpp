/*
 * Appends text count times into a string reserved up front; ("=", 3) gives "===".
 */
#include "pirate/repeat_string.h"

std::string RepeatString(std::string_view text, std::int32_t count) {
  if (text.empty() || count <= 1) return std::string(text);
  std::string repeated;
  repeated.reserve(text.size() * static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) repeated.append(text);
  return repeated;
}
