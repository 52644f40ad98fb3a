#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// text count times; an empty text, or a count of 1 or less, gives text once.
std::string RepeatString(std::string_view text, std::int32_t count);
