#include "pattern/atom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(AtomTest, AddForcesSumsAndNullForcesClears) {
  AtomPosition position;
  AtomForce force;
  TAtom atom(position, force);
  atom.AddForces(0.5, -1);
  atom.AddForces(0.25, 3);
  EXPECT_EQ(force.fx, 0.75);
  EXPECT_EQ(force.fy, 2);
  atom.NullForces();
  EXPECT_EQ(force.fx, 0);
  EXPECT_EQ(force.fy, 0);
}

struct MoveCase {
  int size;
  double position, displacement, expected;
};

TEST(AtomTest, MoveWrapsByTheExactRemainderOfPositionPlusSize) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<MoveCase> cases = {
      {50, 49.5, 1, 0.5},
      {50, 0.25, -0.5, 49.75},
      {50, 1, -60, -9},      // more than one width below 0 stays outside
      {50, -9, 0, 41},       // until a later step brings it back
      {50, -60, -1, -11},    // the remainder keeps the sign of the sum
      {50, 49, 60, 9},       // more than one width beyond
      {50, 10, 0, 10},
      {50, 0, 0, 0},
      {50, 49.999999999999993, 0, 0},  // the sum rounds to twice the width
      {50, 0, -1e-300, 0},             // the sum rounds to the width itself
      {50, 50, 0, 0},
      {3, 2.5, 0.75, 0.25},
      {1, 0.75, 0.5, 0.25},
  };
  for (const MoveCase& c : cases) {
    for (bool vertical : {false, true}) {
      AtomPosition position{c.position, c.position};
      AtomForce force{vertical ? 0 : c.displacement, vertical ? c.displacement : 0};
      TAtom(position, force).Move(vertical ? 1000 : c.size, vertical ? c.size : 1000);
      const double moved = vertical ? position.y : position.x;
      EXPECT_EQ(moved, c.expected) << "size " << c.size << " from " << c.position << " by " << c.displacement;
      EXPECT_EQ(moved, std::fmod(c.position + c.displacement + c.size, c.size));
    }
  }
  AtomPosition infinite{inf, 1};
  AtomForce none;
  TAtom(infinite, none).Move(50, 50);
  EXPECT_TRUE(std::isnan(infinite.x));
}

}  // namespace
