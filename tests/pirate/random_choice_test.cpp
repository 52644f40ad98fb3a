/*
 * Checks Chance, Clamp and RandomItem against the shared generator. For many spread starting
 * states, the test seeds the generator, finds what RandomInt gives from that state, seeds again
 * and checks that the function's result follows from that value. It also checks that the state
 * afterwards has moved exactly as far as one draw moves it. Clamp needs no generator and is
 * checked on plain cases.
 */
#include "pirate/random_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "tests/support/generator_states.h"

namespace {

// Runs draw from the given generator state and reports whether it made exactly one draw.
template <typename Draw>
bool MakesOneDraw(std::int32_t state, Draw draw) {
  platform::SeedRandom(state);
  draw();
  const std::int32_t after = platform::RandomState();
  // The state after the call must equal two ParkMillerStep applications to the seeded state, the
  // advance this test counts as one draw.
  return after == platform::ParkMillerStep(platform::ParkMillerStep(state));
}

// The value RandomInt(1, 100) gives from the given state, leaving the state as it was.
std::int32_t NextPercentDraw(std::int32_t state) {
  platform::SeedRandom(state);
  const std::int32_t r = platform::RandomInt(1, 100);
  // Seeding again puts the generator back, so the function under test draws this same value next.
  platform::SeedRandom(state);
  return r;
}

TEST(RandomChoiceTest, ChanceIsTrueExactlyBelowTheClampedBoundWithOneDraw) {
  struct Case {
    std::int32_t percent;
    std::int32_t bound;
  };
  // bound is the percent held to 1..100; Chance must be true just when the draw is below bound, so
  // with draws from 1 to 100 Chance(0) is never true and Chance(100) fails on a draw of 100.
  const std::vector<Case> cases = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {50, 50}, {90, 90}, {100, 100}, {250, 100}};
  for (const Case& c : cases) {
    bool sawBoundMinusOne = false;
    bool sawBound = false;
    for (const std::int32_t state : SpreadGeneratorStates(3000)) {
      const std::int32_t r = NextPercentDraw(state);
      ASSERT_EQ(Chance(c.percent), r < c.bound) << "percent " << c.percent << ", draw " << r;
      sawBoundMinusOne = sawBoundMinusOne || r == c.bound - 1;
      sawBound = sawBound || r == c.bound;
      ASSERT_TRUE(MakesOneDraw(state, [&] { Chance(c.percent); }));
    }
    EXPECT_TRUE(sawBound) << "percent " << c.percent;
    // Seeing both bound and bound - 1 drawn shows the states reached either side of the edge;
    // bound 1 is exempt, as no draw below 1 is made.
    EXPECT_TRUE(sawBoundMinusOne || c.bound == 1) << "percent " << c.percent;
  }
}

TEST(RandomChoiceTest, ClampTestsTheLowerBoundFirst) {
  struct Case {
    std::int32_t value, low, high, expected;
  };
  // When low exceeds high, low is tested first: 80 is raised to 95, while 95, not below low, is
  // cut to 90; INT32_MIN is raised to 1.
  const std::vector<Case> cases = {
      {5, 1, 100, 5},   {0, 1, 100, 1},   {150, 1, 100, 100}, {1, 1, 100, 1},
      {100, 1, 100, 100}, {80, 95, 90, 95}, {95, 95, 90, 90},  {INT32_MIN, 1, 100, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clamp(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
  }
}

TEST(RandomChoiceTest, RandomItemPicksTheDrawnIndexWithOneDraw) {
  constexpr std::array<std::string_view, 3> table = {"a", "b", "c"};
  constexpr std::array<std::string_view, 1> single = {"only"};
  for (const std::int32_t state : SpreadGeneratorStates(50)) {
    platform::SeedRandom(state);
    // The index RandomInt(0, 2) gives from this state is the entry RandomItem must pick from the
    // three-entry table.
    const auto index = static_cast<std::size_t>(platform::RandomInt(0, 2));
    platform::SeedRandom(state);
    EXPECT_EQ(RandomItem(table), table[index]);
    platform::SeedRandom(state);
    // A one-entry table still uses up one draw, as MakesOneDraw checks on the next line.
    EXPECT_EQ(RandomItem(single), "only");
    EXPECT_TRUE(MakesOneDraw(state, [&] { RandomItem(single); }));
  }
}

}  // namespace
