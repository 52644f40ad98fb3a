/*
 * Tests TAtom and TAtomLink over shared arrays. A TAtom works on the position and force it is
 * given: AddForces sums into the force, NullForces zeroes it, and Move adds the force to the
 * position and wraps it by fmod(p + d + size, size). TAtomLink::Create appends a link to
 * AtomLinks' parallel arrays, and TAtomLink(links, k) views link k. Apply mirrors the map's step:
 * it takes ShortestDifference for links k and k + 1 first, then lets ApplyForcesWithNext measure,
 * break and displace both together. SecondEndDisplacement gives the second end's share.
 */
#include "pattern/atom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/pattern/saved_options.h"

namespace {

TEST(AtomTest, AddForcesSumsAndNullForcesClears) {
  AtomPosition position;
  AtomForce force;
  // The results are read back from position and force, because TAtom changes those objects.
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
  // For example, 49.5 + 1 + 50 = 100.5 gives 0.5 on width 50, and -60 - 1 + 50 = -11 keeps its
  // sign under fmod.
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
      // The other axis has size 1000 and no displacement. Only the tested axis is checked.
      TAtom(position, force).Move(vertical ? 1000 : c.size, vertical ? c.size : 1000);
      const double moved = vertical ? position.y : position.x;
      EXPECT_EQ(moved, c.expected) << "size " << c.size << " from " << c.position << " by " << c.displacement;
      // Besides the listed results, each move must match std::fmod computed directly.
      EXPECT_EQ(moved, std::fmod(c.position + c.displacement + c.size, c.size));
    }
  }
  AtomPosition infinite{inf, 1};
  AtomForce none;
  TAtom(infinite, none).Move(50, 50);
  // inf + 0 + 50 is inf, and fmod of infinity is NaN.
  EXPECT_TRUE(std::isnan(infinite.x));
}

struct DifferenceCase {
  int size;
  double difference, expected;
};

TEST(CalcDTest, TestsTheLowerBoundFirstAndTheUpperOnItsResult) {
  std::vector<DifferenceCase> cases = {
      {50, 25, 25}, {50, -25, -25}, {50, 25.5, -24.5}, {50, -25.5, 24.5},
      {5, 2.25, -2.75}, {5, -2.25, -2.25}, {5, 2.5, -2.5}, {5, -2.5, -2.5},
      {1, 0.25, -0.75}, {1, -0.25, -0.25}, {1, 0, 0},
      {2, 1, 1}, {2, -1, -1}, {2, 1.5, -0.5},
  };
  const double wholeOnFive[] = {1, 2, -2, -1, 0, 1, 2, -2, -1};
  // On size 5 the whole differences -4 to 4 wrap to 1, 2, -2, -1, 0, 1, 2, -2, -1: above 2, 5 is
  // taken off, and below -2, 5 is added.
  for (int d = -4; d <= 4; ++d) cases.push_back({5, static_cast<double>(d), wholeOnFive[d + 4]});
  for (const DifferenceCase& c : cases) {
    // The difference in x on a map of that width, in y on one of that height.
    for (bool vertical : {false, true}) {
      const std::vector<AtomPosition> atoms = {{0, 0}, {vertical ? 0 : c.difference, vertical ? c.difference : 0}};
      const AtomField field{atoms, vertical ? 7 : c.size, vertical ? c.size : 7};
      AtomLinks links;
      // Create needs an AtomLinks to append to, and this link becomes its link 0.
      const TAtomLink link = TAtomLink::Create(links, field, 0, 1, 1);
      double dx = -1, dy = -1;
      link.CalcD(field, dx, dy);
      EXPECT_EQ(vertical ? dy : dx, c.expected) << "size " << c.size << " difference " << c.difference;
      EXPECT_EQ(vertical ? dx : dy, 0);
    }
  }
}

class AtomLinkTest : public testing::Test {
 protected:
  // Links k and k + 1 applied together, as the map's step applies them.
  std::array<AtomForce, 2> Apply(std::uint32_t k) {
    TAtomLink link(links_, k);
    const TAtomLink next(links_, k + 1);
    // Both differences are computed before ApplyForcesWithNext changes either link.
    return link.ApplyForcesWithNext(link.ShortestDifference(field_), next.ShortestDifference(field_));
  }
  AtomForce SecondEnd(std::uint32_t k) { return TAtomLink(links_, k).SecondEndDisplacement(field_); }

  SavedOptions saved_;
  // Atoms 0 and 1 are 1 apart. Atom 2 shares atom 0's point, and atom 3 is 3 from it.
  std::vector<AtomPosition> atoms_ = {{0, 0}, {1, 0}, {0, 0}, {3, 0}};
  AtomField field_{atoms_, 50, 50};
  AtomLinks links_;
};

TEST_F(AtomLinkTest, UnitLinkTakesItsLengthsFromShrinkAndYieldAndPullsOnlyWithStrength) {
  TAtomLink::Create(links_, field_, 0, 1, 1);
  // A second link between the same atoms, with strength 0, becomes link 1 and is read as the
  // broken of the pair Apply(0) returns.
  TAtomLink::Create(links_, field_, 0, 1, 0);
  EXPECT_EQ(links_.a1[0], 0u);
  EXPECT_EQ(links_.a2[0], 1u);
  EXPECT_EQ(links_.ln0[0], 1);
  EXPECT_EQ(links_.ln1[0], 0.60000002384185791015625);
  EXPECT_EQ(links_.lne[0], 1.10000002384185791015625);
  EXPECT_EQ(links_.ln[0], 0);
  EXPECT_EQ(links_.str[0], 1);
  EXPECT_EQ(links_.lne[1], 1) << "strength 0: the breaking length is the length";
  const auto [d, broken] = Apply(0);
  EXPECT_EQ(links_.ln[0], 1);
  EXPECT_EQ(d.fx, 0.019999999105930310605572230997495353221893310546875) << "a1 moves toward a2";
  EXPECT_EQ(d.fy, 0);
  EXPECT_EQ(SecondEnd(0).fx, -0.019999999105930310605572230997495353221893310546875);
  EXPECT_EQ(links_.ln[1], 1);
  EXPECT_EQ(broken.fx, 0) << "a link of strength 0 gives nothing";
  EXPECT_EQ(broken.fy, 0);
}

TEST_F(AtomLinkTest, LengthsKeepTheirOrderOfOperations) {
  // s x Yield + 1 - s, not 1 + s x (Yield - 1), which here differs in the last bit.
  Yield = 0.7f;
  TAtomLink::Create(links_, field_, 0, 1, 0.00505799986f);
  EXPECT_EQ(links_.lne[0], 0.99848259998043787);
  EXPECT_NE(links_.lne[0], 0.99848259998043776);
  TAtomLink::Create(links_, field_, 2, 3, 1);
  EXPECT_EQ(links_.ln0[1], 3);
  EXPECT_EQ(links_.ln1[1], 3 * 0.60000002384185791015625);
}

TEST_F(AtomLinkTest, BreaksOnlyWhenLongerThanItsBreakingLength) {
  // Link 1, from atom 2 to atom 3, becomes just longer than 1, so with both breaking lengths set
  // to 1 only link 1 breaks.
  atoms_[3].x = std::nextafter(1.0, 2.0);
  TAtomLink::Create(links_, field_, 0, 1, 1);
  TAtomLink::Create(links_, field_, 2, 3, 1);
  links_.lne[0] = links_.lne[1] = 1;
  // Measured by another band before the link's own thread breaks it.
  EXPECT_EQ(SecondEnd(1).fx, 0);
  EXPECT_EQ(links_.str[1], 1) << "measuring the second end changes nothing";
  const auto [equal, longer] = Apply(0);
  EXPECT_EQ(links_.str[0], 1) << "a length equal to the breaking length does not break it";
  EXPECT_NE(equal.fx, 0);
  EXPECT_EQ(links_.str[1], 0);
  EXPECT_EQ(links_.ln[1], atoms_[3].x);
  EXPECT_EQ(longer.fx, 0) << "a link gives nothing already in the step it breaks";
  // The unbroken link's second end gets the exact negative of its first end's displacement.
  EXPECT_EQ(SecondEnd(0).fx, -equal.fx);
  atoms_[3].x = 1;
  Apply(0);
  EXPECT_EQ(links_.str[1], 0) << "a broken link stays broken";
  EXPECT_EQ(links_.ln[1], 1) << "and goes on measuring";
}

TEST_F(AtomLinkTest, BreaksInTheFirstStepWhenYieldIsBelowOne) {
  Yield = 0.5f;
  TAtomLink::Create(links_, field_, 0, 1, 1);
  TAtomLink::Create(links_, field_, 2, 3, 1);
  EXPECT_EQ(links_.lne[0], 0.5);
  Apply(0);
  EXPECT_EQ(links_.str[0], 0);
  // Link 0 is 1 long and link 1 is 3 long. Both are longer than their breaking lengths from Yield
  // 0.5, so both break in the first Apply.
  EXPECT_EQ(links_.str[1], 0);
}

TEST_F(AtomLinkTest, LinkToItselfOrBetweenAtomsAtOnePointNeitherBreaksNorPushes) {
  TAtomLink::Create(links_, field_, 1, 1, 1);
  // Atoms 0 and 2 both sit at (0, 0), so this second link has length 0.
  TAtomLink::Create(links_, field_, 0, 2, 1);
  EXPECT_EQ(links_.ln0[0], 0);
  EXPECT_EQ(links_.ln1[0], 0);
  EXPECT_EQ(links_.lne[0], 0);
  const auto [self, samePoint] = Apply(0);
  EXPECT_EQ(links_.ln[0], 0);
  EXPECT_EQ(links_.str[0], 1) << "a length of 0 does not break a breaking length of 0";
  EXPECT_EQ(self.fx, 0);
  EXPECT_EQ(self.fy, 0);
  // Compressed (its factor is negative) but along a zero difference.
  EXPECT_EQ(links_.ln[1], 0);
  EXPECT_EQ(links_.str[1], 1);
  EXPECT_EQ(samePoint.fx, 0);
  EXPECT_EQ(samePoint.fy, 0);
}

TEST_F(AtomLinkTest, MeasuresAcrossTheEdgeOfTheMap) {
  // Link 1 joins the same two points as link 0 in reverse, so across the edge its displacement
  // must be the exact mirror.
  atoms_ = {{49.5, 0.25}, {0.5, 49.75}, {0.5, 49.75}, {49.5, 0.25}};
  TAtomLink::Create(links_, field_, 0, 1, 1);
  TAtomLink::Create(links_, field_, 2, 3, 1);
  EXPECT_EQ(links_.ln0[0], std::sqrt(1.0 + 0.25));
  EXPECT_EQ(links_.ln0[1], links_.ln0[0]);
  const auto [d, reverse] = Apply(0);
  EXPECT_GT(d.fx, 0);
  EXPECT_LT(d.fy, 0);
  EXPECT_EQ(reverse.fx, -d.fx);
  EXPECT_EQ(reverse.fy, -d.fy);
  EXPECT_EQ(SecondEnd(0).fx, -d.fx);
  EXPECT_EQ(SecondEnd(0).fy, -d.fy);
}

}  // namespace
