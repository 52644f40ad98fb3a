/*
 * OpenGraphicsWindow is expected to end the process with exit code 255 and a message naming the
 * requested size, both for sizes below 1 x 1 and when no display is reachable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics_window.h"

namespace {

TEST(GraphicsWindowRefusalTest, SizeBelowOnePixelEndsTheProgramWithAMessage) {
  EXPECT_EXIT(platform::OpenGraphicsWindow(0, 512), testing::ExitedWithCode(255),
              "cannot open a window of 0 x 512 pixels: its size must be at least 1 x 1");
  EXPECT_EXIT(platform::OpenGraphicsWindow(512, -3), testing::ExitedWithCode(255), "cannot open a window of 512 x -3");
}

TEST(GraphicsWindowRefusalTest, NoDisplayEndsTheProgramWithSdlsReason) {
  // The variables are unset inside the death statement, so only the child loses them. ".+"
  // requires some reason after the colon.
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
