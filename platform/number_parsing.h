#pragma once

#include <cstdint>
#include <string_view>

// Reading the leading number of a text, as command-line values are read.
namespace platform {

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
