/*
 * Tests TAtomLink against an AtomField of atom positions on a map of a given width and height.
 * CalcD gives the wrapped shortest difference between a link's ends. Create sets the link's
 * starting, shrunk and breaking lengths from its strength and options such as Yield. ApplyForces
 * measures the link, breaks it past its breaking length and returns the displacement of its first
 * end, while DisplacementOfEnd gives either end's share.
 */
#include "pattern/atom_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "saved_options.h"

namespace {

struct DifferenceCase {
  int size;
  double difference, expected;
};

// Every case fits a bound of size / 2 in whole numbers, tested low first. On size 5, -2.5 is below
// -2, so 5 is added, giving 2.5. That is above 2, so 5 is taken off again, ending at -2.5.
TEST(CalcDTest, TestsTheLowerBoundFirstAndTheUpperOnItsResult) {
  std::vector<DifferenceCase> cases = {
      {50, 25, 25}, {50, -25, -25}, {50, 25.5, -24.5}, {50, -25.5, 24.5},
      {5, 2.25, -2.75}, {5, -2.25, -2.25}, {5, 2.5, -2.5}, {5, -2.5, -2.5},
      {1, 0.25, -0.75}, {1, -0.25, -0.25}, {1, 0, 0},
      {2, 1, 1}, {2, -1, -1}, {2, 1.5, -0.5},
  };
  const double wholeOnFive[] = {1, 2, -2, -1, 0, 1, 2, -2, -1};
  for (int d = -4; d <= 4; ++d) cases.push_back({5, static_cast<double>(d), wholeOnFive[d + 4]});
  for (const DifferenceCase& c : cases) {
    // The difference in x on a map of that width, in y on one of that height.
    for (bool vertical : {false, true}) {
      const std::vector<AtomPosition> atoms = {{0, 0}, {vertical ? 0 : c.difference, vertical ? c.difference : 0}};
      // The unused axis gets size 7, and both atoms share 0 on it, so its difference must stay 0.
      const AtomField field{atoms, vertical ? 7 : c.size, vertical ? c.size : 7};
      TAtomLink link;
      link.a2 = 1;
      // Both outputs start at -1, so a call that leaves either one unwritten fails its check.
      double dx = -1, dy = -1;
      link.CalcD(field, dx, dy);
      EXPECT_EQ(vertical ? dy : dx, c.expected) << "size " << c.size << " difference " << c.difference;
      EXPECT_EQ(vertical ? dx : dy, 0);
    }
  }
}

class AtomLinkTest : public testing::Test {
 protected:
  SavedOptions saved_;
  std::vector<AtomPosition> atoms_ = {{0, 0}, {1, 0}};
  AtomField field_{atoms_, 50, 50};
};

// Two atoms 1 apart on a 50 x 50 map with strength 1. ln stays 0 until the first ApplyForces
// measures it.
TEST_F(AtomLinkTest, WorkedExampleOfOneUnitAndStrengthOne) {
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 1);
  EXPECT_EQ(link.a1, 0u);
  EXPECT_EQ(link.a2, 1u);
  EXPECT_EQ(link.ln0, 1);
  EXPECT_EQ(link.ln1, 0.60000002384185791015625);
  EXPECT_EQ(link.lne, 1.10000002384185791015625);
  EXPECT_EQ(link.ln, 0);
  EXPECT_EQ(link.str, 1);
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_EQ(link.ln, 1);
  EXPECT_EQ(d.fx, 0.019999999105930310605572230997495353221893310546875) << "a1 moves toward a2";
  EXPECT_EQ(d.fy, 0);
  // End 0's share equals the returned displacement, and end 1 gets its exact negative, so the pair
  // moves symmetrically.
  EXPECT_EQ(link.DisplacementOfEnd(field_, 0).fx, d.fx);
  EXPECT_EQ(link.DisplacementOfEnd(field_, 1).fx, -0.019999999105930310605572230997495353221893310546875);
}

TEST_F(AtomLinkTest, StrengthZeroStartsBrokenWithBreakingLengthAtItsLength) {
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 0);
  // With strength 0 the breaking length equals the starting length of 1, and the link gives no
  // displacement.
  EXPECT_EQ(link.lne, 1);
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_EQ(d.fx, 0);
  EXPECT_EQ(d.fy, 0);
}

TEST_F(AtomLinkTest, LengthsKeepTheirOrderOfOperations) {
  // s x Yield + 1 - s, not 1 + s x (Yield - 1), which here differs in the last bit.
  Yield = 0.7f;
  const TAtomLink link = TAtomLink::Create(field_, 0, 1, 0.00505799986f);
  EXPECT_EQ(link.lne, 0.99848259998043787);
  EXPECT_NE(link.lne, 0.99848259998043776);
  atoms_[1] = {3, 0};
  // ln1 scales with the starting length: at 3 apart it is exactly 3 times the unit link's value.
  EXPECT_EQ(TAtomLink::Create(field_, 0, 1, 1).ln1, 3 * 0.60000002384185791015625);
}

TEST_F(AtomLinkTest, BreaksOnlyWhenLongerThanItsBreakingLength) {
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 1);
  // The breaking length is set by hand to the current length of 1, so the two compare equal.
  link.lne = 1;
  link.ApplyForces(field_);
  EXPECT_EQ(link.str, 1) << "a length equal to the breaking length does not break it";
  // The smallest double above 1: the least length that breaks the link.
  atoms_[1].x = std::nextafter(1.0, 2.0);
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_EQ(link.str, 0);
  // In the step it breaks, ln still records the length just measured.
  EXPECT_EQ(link.ln, atoms_[1].x);
  EXPECT_EQ(d.fx, 0) << "a link gives nothing already in the step it breaks";
  atoms_[1].x = 1;
  link.ApplyForces(field_);
  EXPECT_EQ(link.str, 0) << "a broken link stays broken";
  EXPECT_EQ(link.ln, 1) << "and goes on measuring";
}

TEST_F(AtomLinkTest, BreaksInTheFirstStepWhenYieldIsBelowOne) {
  Yield = 0.5f;
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 1);
  // A breaking length of 0.5 is below the starting length of 1, so the first step breaks the link.
  EXPECT_EQ(link.lne, 0.5);
  link.ApplyForces(field_);
  EXPECT_EQ(link.str, 0);
}

TEST_F(AtomLinkTest, LinkToItselfMeasuresZeroAndNeverBreaks) {
  TAtomLink link = TAtomLink::Create(field_, 1, 1, 1);
  EXPECT_EQ(link.ln0, 0);
  EXPECT_EQ(link.ln1, 0);
  EXPECT_EQ(link.lne, 0);
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_EQ(link.ln, 0);
  EXPECT_EQ(link.str, 1);
  EXPECT_EQ(d.fx, 0);
  EXPECT_EQ(d.fy, 0);
}

TEST_F(AtomLinkTest, TwoAtomsAtOnePointAreCompressedButNotDisplaced) {
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 1);
  atoms_[1] = atoms_[0];
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_EQ(d.fx, 0);
  EXPECT_EQ(d.fy, 0);
  EXPECT_EQ(link.ln, 0);
  EXPECT_EQ(link.str, 1);
}

TEST_F(AtomLinkTest, MeasuresAcrossTheEdgeOfTheMap) {
  // Across the edge, x goes from 49.5 to 0.5, 1 to the right on width 50, and y goes from 0.25 to
  // 49.75, 0.5 upward. So the starting length is sqrt(1 + 0.25), and a1 is pulled toward +x and
  // -y.
  atoms_ = {{49.5, 0.25}, {0.5, 49.75}};
  TAtomLink link = TAtomLink::Create(field_, 0, 1, 1);
  EXPECT_EQ(link.ln0, std::sqrt(1.0 + 0.25));
  const AtomForce d = link.ApplyForces(field_);
  EXPECT_GT(d.fx, 0);
  EXPECT_LT(d.fy, 0);
  EXPECT_EQ(link.DisplacementOfEnd(field_, 1).fx, -d.fx);
  EXPECT_EQ(link.DisplacementOfEnd(field_, 1).fy, -d.fy);
}

}  // namespace
