#pragma once

#include <chrono>
#include <optional>

namespace platform::gui {

// 1000 / frequency milliseconds, truncated; nothing when that is below 1 ms,
// beyond the Int range, or not a number.
std::optional<std::chrono::milliseconds> TickPeriod(float frequency);

}  // namespace platform::gui
