/*
 * Tests the byte conversions for draw tints: ColourByte clamps an int component to 0..255, and
 * AlphaByte clamps a float alpha to 0..1, multiplies by 255 and truncates.
 */
#include "platform/gui/draw_tint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::gui::AlphaByte;
using platform::gui::ColourByte;

// Out-of-range values clamp rather than wrap, even at INT_MAX and INT_MIN.
TEST(DrawTintTest, ColourComponentsAreClampedToAByte) {
  const struct {
    int component;
    int byte;
  } cases[] = {{0, 0}, {128, 128}, {255, 255}, {256, 255}, {-1, 0}, {INT_MAX, 255}, {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(ColourByte(c.component), c.byte) << "component " << c.component;
}

TEST(DrawTintTest, AlphaIsClampedThenTruncatedFromTimes255) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // 0.5 gives 127.5, truncated to 127; NaN maps to 0; 1/255 must come back as 1, not fall just
  // short.
  const struct {
    float alpha;
    int byte;
  } cases[] = {{1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {0.0f, 0},       {2.0f, 255},
               {-0.5f, 0},  {nan, 0},    {infinity, 255}, {-infinity, 0}, {1.0f / 255, 1}};
  for (const auto& c : cases) EXPECT_EQ(AlphaByte(c.alpha), c.byte) << "alpha " << c.alpha;
}

}  // namespace
