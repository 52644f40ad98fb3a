#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The small draws the pirate's steps share; each makes exactly one draw.

// A random element of a non-empty table.
std::string_view RandomItem(std::span<const std::string_view> items);

// True for bound - 1 of the 100 draws 1..100, where bound is percent clamped to 1..100.
bool Chance(std::int32_t percent);

// value bounded by low and high; the lower bound is tested first. Draws nothing.
std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high);
