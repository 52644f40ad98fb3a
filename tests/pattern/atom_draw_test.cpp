/*
 * Tests the disc image that MakeAtomImage makes and how DrawAtomMap places that image, both
 * against a RecordingDrawingLayer that records each draw's image, frame and corner, along with the
 * colour and alpha set on it. AtomImageTest makes a disc from a radius and an exponent. It checks
 * the disc's size, single frame and flags, requires every pixel to be white, and returns the
 * alphas for the tests to compare. AtomDrawTest makes one radius-15 disc per test. It checks where
 * DrawAtomMap puts each atom's nine copies, in what order and precision, and what colour state it
 * leaves even when there is nothing to draw.
 */
#include "pattern/atom_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/atom_grid.h"
#include "tests/support/recording_drawing_layer.h"

namespace {

// The disc's pixels: red, green and blue must be 255 everywhere; gives the alphas, row by row.
std::vector<int> WhiteAlphas(const platform::Image& image) {
  // frames.at(0) throws on an image without frames, so a wrong frame count fails the test instead
  // of reading out of bounds.
  const platform::Pixmap& pixmap = image.frames.at(0).pixmap;
  std::vector<int> alphas;
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      // Each pixel takes four bytes at x * 4 within its row, and rows start pitch bytes apart, so
      // any padding at the end of a row is skipped. Bytes 0 to 2 are read as the colour and byte 3
      // as the alpha.
      const std::uint8_t* pixel = &pixmap.bytes[static_cast<std::size_t>(y * pixmap.pitch + x * 4)];
      // The AND of the three colour bytes is 255 only when all three are 255.
      EXPECT_EQ(pixel[0] & pixel[1] & pixel[2], 255) << "pixel " << x << ", " << y;
      alphas.push_back(pixel[3]);
    }
  }
  return alphas;
}

class AtomImageTest : public ::testing::Test {
 protected:
  // Makes the disc, checks its shape and returns its alphas row by row. On a null image it returns
  // an empty list, so later size checks fail instead of dereferencing null.
  std::vector<int> Alphas(int radius, float exponent) {
    auto image = MakeAtomImage(drawing, radius, exponent);
    EXPECT_NE(image, nullptr);
    if (!image) return {};
    // Only a positive radius is doubled here, so radius 15 gives a 30 x 30 image of 900 pixels and
    // INT_MIN never reaches the multiplication.
    EXPECT_EQ(image->width, radius > 0 ? 2 * radius : 0);
    EXPECT_EQ(image->height, image->width);
    EXPECT_EQ(image->frames.size(), 1u);
    EXPECT_EQ(image->flags, platform::ImageFlags::kDefault);
    return WhiteAlphas(*image);
  }

  RecordingDrawingLayer drawing;
};

TEST_F(AtomImageTest, DefaultDiscFallsOffAlongRowAndColumnThroughItsCentre) {
  // Pixel (15, 15) lies on both row 15 and column 15, so both lines through the centre must read
  // this same sequence.
  const std::vector<int> expected = {0,   2,   11,  24,  42,  63,  88,  114, 140, 166, 191, 212, 230, 243, 252,
                                     255, 252, 243, 230, 212, 191, 166, 140, 114, 88,  63,  42,  24,  11,  2};
  const std::vector<int> alphas = Alphas(15, 2.0f);
  ASSERT_EQ(alphas.size(), 900u);
  for (int i = 0; i < 30; ++i) {
    // Index 15 * 30 + i walks along row 15, and i * 30 + 15 walks down column 15.
    EXPECT_EQ(alphas[15 * 30 + i], expected[i]) << "row 15, column " << i;
    EXPECT_EQ(alphas[i * 30 + 15], expected[i]) << "column 15, row " << i;
  }
}

TEST_F(AtomImageTest, DefaultDiscHas697PixelsInsideAnd657Visible) {
  const std::vector<int> alphas = Alphas(15, 2.0f);
  int inside = 0;
  for (int y = 0; y < 30; ++y) {
    // A pixel counts as inside when its squared offset from (15, 15) is below 225, that is 15
    // squared. Each comparison adds 1 or 0.
    for (int x = 0; x < 30; ++x) inside += (x - 15) * (x - 15) + (y - 15) * (y - 15) < 225;
  }
  EXPECT_EQ(inside, 697);
  EXPECT_EQ(std::count_if(alphas.begin(), alphas.end(), [](int a) { return a > 0; }), 657);
}

TEST_F(AtomImageTest, ExponentZeroGivesAHardDiscOf697OpaquePixels) {
  const std::vector<int> alphas = Alphas(15, 0.0f);
  // With exponent 0 the two counts, 697 and 203, add up to all 900 pixels, so no alpha lies
  // between 0 and 255.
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
  // A largest side of 64 allows radius 32, a 64-pixel side, and refuses 33, a 66-pixel side.
  // INT_MAX / 2 + 1 and INT_MAX double past the int range, so the refusal must hold where 2 x
  // radius overflows.
  drawing.largestImageSide = 64;
  EXPECT_NE(MakeAtomImage(drawing, 32, 2.0f), nullptr);
  for (int radius : {33, INT_MAX / 2 + 1, INT_MAX}) {
    EXPECT_EQ(MakeAtomImage(drawing, radius, 2.0f), nullptr) << "radius " << radius;
  }
}

// The top-left corner of one recorded draw.
struct Corner {
  float x;
  float y;
};

class AtomDrawTest : public ::testing::Test {
 protected:
  // Always draws the fixture's own image, so Corners can check that every recorded draw used it.
  void Draw(const std::vector<AtomPosition>& atoms, int w, int h, float width, float height, int radius, float alpha) {
    DrawAtomMap(drawing, *image, atoms, w, h, width, height, radius, alpha);
  }

  // Reads draws first to first + count - 1. at() throws if fewer were recorded, and each draw must
  // use this image's frame 0.
  std::vector<Corner> Corners(std::size_t first, std::size_t count) const {
    std::vector<Corner> corners;
    for (std::size_t i = first; i < first + count; ++i) {
      const RecordingDrawingLayer::Draw& draw = drawing.draws.at(i);
      EXPECT_EQ(draw.image, image.get());
      EXPECT_EQ(draw.frame, 0);
      corners.push_back({draw.x, draw.y});
    }
    return corners;
  }

  // The coordinates are compared exactly, because the tests pin the rounding down to the last bit.
  static void ExpectCorners(const std::vector<Corner>& actual, const std::vector<Corner>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(actual[i].x, expected[i].x) << "draw " << i;
      EXPECT_EQ(actual[i].y, expected[i].y) << "draw " << i;
    }
  }

  RecordingDrawingLayer drawing;
  // A fresh disc for each test, with radius 15 and exponent 2. Draw dereferences it without a null
  // check.
  std::unique_ptr<platform::Image> image = MakeAtomImage(drawing, 15, 2.0f);
};

TEST_F(AtomDrawTest, DefaultMapDrawsTheFirstAtomNineTimesRowByRow) {
  // 50 x 50 atoms make 2500 atoms, and nine copies each make 22500 draws. Atom 0 sits at (0, 0),
  // so its corner is -15 for radius 15. The copies are shifted by -512, 0 and +512, which gives
  // -527, -15 and 497, with x changing fastest.
  Draw(StartingGrid(50, 50), 50, 50, 512.0f, 512.0f, 15, 1.0f);
  ASSERT_EQ(drawing.draws.size(), 22500u);
  ExpectCorners(Corners(0, 9), {{-527, -527}, {-15, -527}, {497, -527}, {-527, -15}, {-15, -15}, {497, -15},
                                {-527, 497}, {-15, 497}, {497, 497}});
}

TEST_F(AtomDrawTest, AtomsFollowInArrayOrderEachWithItsNineTiles) {
  // Non-square cells: x scales by 300 / 3 = 100, y by 100 / 2 = 50.
  Draw({{1.5, 0.25}, {0, 1}}, 3, 2, 300.0f, 100.0f, 2, 1.0f);
  ExpectCorners(Corners(0, 18), {{-152, -89.5f}, {148, -89.5f}, {448, -89.5f},
                                 {-152, 10.5f},  {148, 10.5f},  {448, 10.5f},
                                 {-152, 110.5f}, {148, 110.5f}, {448, 110.5f},
                                 {-302, -52},    {-2, -52},     {298, -52},
                                 {-302, 48},     {-2, 48},      {298, 48},
                                 {-302, 148},    {-2, 148},     {298, 148}});
}

TEST_F(AtomDrawTest, CornerIsComputedInDoublesAndRoundedOnceToAFloat) {
  // 0.1 / 3 x 1000 - 1 = 32.333...: the float nearest 97 / 3, where a float
  // computation would round at each step and end one float higher.
  Draw({{0.1, 0.1}}, 3, 3, 1000.0f, 1000.0f, 1, 1.0f);
  // Draw 4 is the middle of the nine, the unshifted copy, as the 3 x 3 order of the default map
  // shows.
  const float expected = static_cast<float>(97.0 / 3);
  EXPECT_EQ(drawing.draws.at(4).x, expected);
  EXPECT_EQ(drawing.draws.at(4).y, expected);
}

TEST_F(AtomDrawTest, SetsWhiteAndTheDrawingAlphaEvenForAnEmptyMap) {
  drawing.SetDrawColor(1, 2, 3);
  // The colour 1, 2, 3 set before shows that the call overwrites the colour even though it draws
  // nothing.
  Draw({}, 0, 0, 512.0f, 512.0f, 15, 0.5f);
  EXPECT_TRUE(drawing.draws.empty());
  EXPECT_EQ(drawing.red, 255);
  EXPECT_EQ(drawing.green, 255);
  EXPECT_EQ(drawing.blue, 255);
  EXPECT_EQ(drawing.alpha, 0.5f);
}

}  // namespace
