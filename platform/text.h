#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text helpers. Texts are byte strings (UTF-8 where they hold German letters);
// joining is std::string's +, comparison its ==.
namespace platform {

// Index of the first occurrence of sub at or after start, or -1.
std::int32_t IndexOf(std::string_view text, std::string_view sub, std::int32_t start = 0);

// Every non-overlapping occurrence of find, scanning from the left, replaced by with.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with);

// The bytes from begin up to but not including end; empty when end is not above begin.
std::string SliceString(std::string_view text, std::int32_t begin, std::int32_t end);

// ASCII case mapping: only A-Z and a-z change.
std::string Lowercase(std::string_view text);
std::string Uppercase(std::string_view text);

// Decimal text without leading zeros or blanks; "-" only for negative values.
std::string FromInteger(std::int32_t value);

}  // namespace platform
