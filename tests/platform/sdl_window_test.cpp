// The SDL window's frame timer and its refusals to open a window; none of
// them needs a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/graphics_window.h"
#include "platform/gui/internal.h"

namespace {

using namespace std::chrono_literals;

TEST(TickTimerTest, PeriodIsTheTruncatedQuotientOfAThousandMilliseconds) {
  using platform::gui::TickPeriod;
  EXPECT_EQ(TickPeriod(50.0f), 20ms);
  EXPECT_EQ(TickPeriod(60.0f), 16ms);
  EXPECT_EQ(TickPeriod(1000.0f), 1ms);
  EXPECT_EQ(TickPeriod(0.5f), 2000ms);
  for (float frequency : {0.0f, -50.0f, 1001.0f, NAN, INFINITY, 1e-9f}) {
    EXPECT_FALSE(TickPeriod(frequency).has_value()) << "frequency " << frequency;
  }
}

TEST(TickTimerTest, FrequencyWithoutAPeriodEndsTheProgramWithAMessage) {
  EXPECT_EXIT(platform::CreateTickTimer(0.0f), testing::ExitedWithCode(255), "cannot start the frame timer: .* no period");
}

TEST(TickTimerTest, WaitCountsTheTicksThatCameWhileTheMainThreadWasBusy) {
  auto timer = platform::CreateTickTimer(50.0f);
  std::this_thread::sleep_for(200ms);  // about ten ticks
  EXPECT_GE(timer->WaitForTimerTick(), 2);
}

TEST(TickTimerTest, NoTickComesBeforeItsDeadline) {
  // Tick n is due n x 20 ms after the timer starts, so however the waits fall,
  // the ticks they count cannot outrun the clock; and no wait counts none.
  const auto start = std::chrono::steady_clock::now();
  auto timer = platform::CreateTickTimer(50.0f);
  int ticks = 0;
  for (int wait = 0; wait < 10; ++wait) {
    const int counted = timer->WaitForTimerTick();
    EXPECT_GE(counted, 1);
    ticks += counted;
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, ticks * 20ms);
}

TEST(GraphicsWindowRefusalTest, SizeBelowOnePixelEndsTheProgramWithAMessage) {
  EXPECT_EXIT(platform::OpenGraphicsWindow(0, 512), testing::ExitedWithCode(255),
              "cannot open a window of 0 x 512 pixels: its size must be at least 1 x 1");
  EXPECT_EXIT(platform::OpenGraphicsWindow(512, -3), testing::ExitedWithCode(255), "cannot open a window of 512 x -3");
}

TEST(GraphicsWindowRefusalTest, NoDisplayEndsTheProgramWithSdlsReason) {
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        platform::OpenGraphicsWindow(64, 48);
      },
      testing::ExitedWithCode(255), "cannot open a window of 64 x 48 pixels: .+");
}

}  // namespace
