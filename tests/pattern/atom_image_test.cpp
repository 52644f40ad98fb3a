/*
 * Tests MakeAtomImage on its own through a RecordingDrawingLayer. It checks the radius-15 disc's
 * size, white colour and alpha profile, its behaviour at exponent 0 and below, and what happens to
 * a radius of zero or less or one that exceeds the layer's largestImageSide. Alphas checks the
 * image's shape and hands the alphas from WhiteAlphas to each test.
 */
#include "pattern/atom_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "tests/support/recording_drawing_layer.h"

namespace {

// The disc's pixels: red, green and blue must be 255 everywhere; gives the alphas, row by row.
std::vector<int> WhiteAlphas(const platform::Image& image) {
  const platform::Pixmap& pixmap = image.frames.at(0).pixmap;
  std::vector<int> alphas;
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      // Four bytes per pixel and pitch bytes per row. Byte 3 is read as the alpha and the first
      // three as the colour.
      const std::uint8_t* pixel = &pixmap.bytes[static_cast<std::size_t>(y * pixmap.pitch + x * 4)];
      EXPECT_EQ(pixel[0] & pixel[1] & pixel[2], 255) << "pixel " << x << ", " << y;
      alphas.push_back(pixel[3]);
    }
  }
  return alphas;
}

class AtomImageTest : public ::testing::Test {
 protected:
  std::vector<int> Alphas(int radius, float exponent) {
    // On a null image EXPECT_NE fails and the empty return keeps the test from dereferencing it.
    auto image = MakeAtomImage(drawing, radius, exponent);
    EXPECT_NE(image, nullptr);
    if (!image) return {};
    // Radius 15 gives 30 x 30; a radius of zero or less gives width 0.
    EXPECT_EQ(image->width, radius > 0 ? 2 * radius : 0);
    EXPECT_EQ(image->height, image->width);
    EXPECT_EQ(image->frames.size(), 1u);
    EXPECT_EQ(image->flags, platform::ImageFlags::kDefault);
    return WhiteAlphas(*image);
  }

  RecordingDrawingLayer drawing;
};

TEST_F(AtomImageTest, DefaultDiscFallsOffAlongRowAndColumnThroughItsCentre) {
  const std::vector<int> expected = {0,   2,   11,  24,  42,  63,  88,  114, 140, 166, 191, 212, 230, 243, 252,
                                     255, 252, 243, 230, 212, 191, 166, 140, 114, 88,  63,  42,  24,  11,  2};
  const std::vector<int> alphas = Alphas(15, 2.0f);
  ASSERT_EQ(alphas.size(), 900u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(alphas[15 * 30 + i], expected[i]) << "row 15, column " << i;
    EXPECT_EQ(alphas[i * 30 + 15], expected[i]) << "column 15, row " << i;
  }
}

TEST_F(AtomImageTest, DefaultDiscHas697PixelsInsideAnd657Visible) {
  const std::vector<int> alphas = Alphas(15, 2.0f);
  int inside = 0;
  for (int y = 0; y < 30; ++y) {
    // The bool from the comparison adds 1 for each pixel whose squared offset from (15, 15) is
    // below 15 squared.
    for (int x = 0; x < 30; ++x) inside += (x - 15) * (x - 15) + (y - 15) * (y - 15) < 225;
  }
  EXPECT_EQ(inside, 697);
  EXPECT_EQ(std::count_if(alphas.begin(), alphas.end(), [](int a) { return a > 0; }), 657);
}

TEST_F(AtomImageTest, ExponentZeroGivesAHardDiscOf697OpaquePixels) {
  const std::vector<int> alphas = Alphas(15, 0.0f);
  // 697 opaque plus 203 clear make up all 900 pixels, so nothing lies in between.
  EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 255), 697);
  EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 0), 900 - 697);
}

TEST_F(AtomImageTest, NegativeExponentKeepsOnlyTheLowEightBits) {
  const std::vector<int> alphas = Alphas(15, -1.0f);
  EXPECT_EQ(alphas[15 * 30 + 15], 255);
  EXPECT_EQ(alphas[15 * 30 + 16], 0);  // v = 256.4...
}

TEST_F(AtomImageTest, RadiusZeroOrBelowMakesAnImageWithoutPixels) {
  for (int radius : {0, -1, INT_MIN}) {
    EXPECT_TRUE(Alphas(radius, 2.0f).empty()) << "radius " << radius;
  }
}

TEST_F(AtomImageTest, RadiusBeyondTheLargestImageGivesNoImage) {
  // A side of 64 fits radius 32 exactly. 33 needs 66, and the two larger radii also overflow int
  // when doubled.
  drawing.largestImageSide = 64;
  EXPECT_NE(MakeAtomImage(drawing, 32, 2.0f), nullptr);
  for (int radius : {33, INT_MAX / 2 + 1, INT_MAX}) {
    EXPECT_EQ(MakeAtomImage(drawing, radius, 2.0f), nullptr) << "radius " << radius;
  }
}

}  // namespace
