#include "pattern/atom_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/atom_grid.h"
#include "tests/support/recording_drawing_layer.h"

namespace {

struct Corner {
  float x;
  float y;
};

class AtomDrawTest : public ::testing::Test {
 protected:
  void Draw(const std::vector<AtomPosition>& atoms, int w, int h, float width, float height, int radius, float alpha) {
    DrawAtomMap(drawing, *image, atoms, w, h, width, height, radius, alpha);
  }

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

  static void ExpectCorners(const std::vector<Corner>& actual, const std::vector<Corner>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(actual[i].x, expected[i].x) << "draw " << i;
      EXPECT_EQ(actual[i].y, expected[i].y) << "draw " << i;
    }
  }

  RecordingDrawingLayer drawing;
  std::unique_ptr<platform::Image> image = MakeAtomImage(drawing, 15, 2.0f);
};

TEST_F(AtomDrawTest, DefaultMapDrawsTheFirstAtomNineTimesRowByRow) {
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
  const float expected = static_cast<float>(97.0 / 3);
  EXPECT_EQ(drawing.draws.at(4).x, expected);
  EXPECT_EQ(drawing.draws.at(4).y, expected);
}

TEST_F(AtomDrawTest, SetsWhiteAndTheDrawingAlphaEvenForAnEmptyMap) {
  drawing.SetDrawColor(1, 2, 3);
  Draw({}, 0, 0, 512.0f, 512.0f, 15, 0.5f);
  EXPECT_TRUE(drawing.draws.empty());
  EXPECT_EQ(drawing.red, 255);
  EXPECT_EQ(drawing.green, 255);
  EXPECT_EQ(drawing.blue, 255);
  EXPECT_EQ(drawing.alpha, 0.5f);
}

}  // namespace
