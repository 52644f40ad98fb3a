/*
 * Each drawing helper here turns one RandomInt draw into a table entry or a yes/no answer.
 */
#include "pirate/random_choice.h"

#include "platform/random.h"

std::string_view RandomItem(std::span<const std::string_view> items) {
  const auto index = platform::RandomInt(0, static_cast<std::int32_t>(items.size()) - 1);
  return items[static_cast<std::size_t>(index)];
}

bool Chance(std::int32_t percent) {
  const std::int32_t bound = Clamp(percent, 1, 100);
  // The test is strict less-than: percent 90 passes on draws 1..89, and percent 0 is raised to 1
  // and never passes.
  return platform::RandomInt(1, 100) < bound;
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}
