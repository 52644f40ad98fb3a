#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text helpers, and the leading number of a text read as command-line values
// are read. Texts are byte strings (UTF-8 where they hold German letters);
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

// Skips leading white space, reads an optional sign, then "%" and binary
// digits, "$" and hexadecimal digits, or decimal digits, up to the first unit
// that is no digit of that base. The value wraps around at 32 bits; no digits
// give 0.
std::int32_t ParseInt(std::string_view text);

// The C library's atof in the C locale, whatever locale the user runs: the
// longest prefix after white space that forms a number, the point as decimal
// separator; 0 when there is none. The text ends at its first zero byte, as a
// C string does.
double ParseFloat(std::string_view text);

// The float nearest to value, ties to even; beyond the largest float, infinity
// of the same sign (a plain conversion would be undefined there).
float NearestFloat(double value);

}  // namespace platform
