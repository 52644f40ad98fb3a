/*
 * Turns a tick frequency into a truncated whole-millisecond period, or nothing.
 */
#include "platform/gui/tick_period.h"

#include <cstdint>

namespace platform::gui {

std::optional<std::chrono::milliseconds> TickPeriod(float frequency) {
  const double milliseconds = 1000.0 / frequency;
  // Written negated so that a NaN quotient is refused too.
  if (!(milliseconds >= 1 && milliseconds < 2147483648.0)) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
}

}  // namespace platform::gui
