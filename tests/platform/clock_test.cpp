#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

std::uint32_t SteadyMilliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

TEST(ClockTest, TicksAreTheMonotonicClockInMilliseconds) {
  const std::uint32_t before = SteadyMilliseconds();
  const std::uint32_t ticks = platform::MillisecondTicks();
  const std::uint32_t after = SteadyMilliseconds();
  // Unsigned differences stay right across the 32-bit wrap.
  EXPECT_LE(ticks - before, after - before);
}

}  // namespace
