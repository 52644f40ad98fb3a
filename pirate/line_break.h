#pragma once

#include <string_view>

// Every sentence line of a pirate ends with this.
inline constexpr std::string_view LineBreak = "\n";
