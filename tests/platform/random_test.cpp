/*
 * Tests pin platform's random generator to an exact sequence. They cover its starting state, how
 * seeds map to states, the Park-Miller step with multiplier 48271, and how integer and double
 * draws use up steps. The state is shared by the whole process and other tests leave it changed,
 * so each test seeds it first. The one exception is the unseeded check, which runs in a fresh
 * process. Expected values are either computed here with plain 64-bit arithmetic or listed as a
 * fixed reference sequence.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using platform::RandomInt;
using platform::RandomState;
using platform::SeedRandom;

// Any other test may have seeded the generator already, so the state before any
// seeding is read in a process of its own: the threadsafe style starts the test
// program anew, running this test alone, instead of forking this process.
TEST(RandomDeathTest, StartsAtTheUnseededState) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits 0 only when the untouched state equals 4660.
  EXPECT_EXIT(std::exit(RandomState() == 4660 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(RandomTest, SeedingClearsTheTopBitAndAvoidsStallingStates) {
  struct Case {
    std::int32_t seed;
    std::int32_t state;
  };
  // In-range positive seeds are kept as they are. -42 loses its top bit: 4294967254 - 2^31 =
  // 2147483606. Seeds 0 and INT32_MIN clear to 0, and -1 clears to 2147483647, the modulus. Both
  // states would stick, since 0 times 48271 stays 0 and the modulus reduces to 0, so those seeds,
  // like 2147483647 itself, give 4660.
  const std::vector<Case> cases = {
      {42, 42}, {0, 4660}, {2147483647, 4660}, {-1, 4660}, {INT32_MIN, 4660}, {-42, 2147483606}, {1, 1}};
  for (const Case& c : cases) {
    SeedRandom(c.seed);
    EXPECT_EQ(RandomState(), c.state) << "seed " << c.seed;
  }
}

TEST(RandomTest, StepIsParkMillerMinimalStandardWith48271) {
  // Schrage's method must agree with the plain 64-bit product modulo 2^31 - 1.
  for (std::int64_t s : {1LL, 42LL, 4660LL, 44488LL, 44489LL, 2147483646LL, 1234567890LL}) {
    // 2147483647 / 48271 = 44488, so 44488 and 44489 sit on either side of Schrage's quotient.
    // 2147483646 is the largest state.
    EXPECT_EQ(platform::ParkMillerStep(static_cast<std::int32_t>(s)), (s * 48271) % 2147483647) << "state " << s;
  }
}

TEST(RandomTest, UnitDoubleCombinesTwoMaskedSteps) {
  SeedRandom(42);
  const std::int64_t first = (42LL * 48271) % 2147483647;
  const std::int64_t second = (first * 48271) % 2147483647;
  // The first state, masked, gives the high part. The second, masked and divided by 134217728, is
  // added as the low part, and the sum is divided by 536870912.
  const double expected = ((first & 0x1FFFFFFC) + (second & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
  EXPECT_EQ(platform::RandomUnitDouble(), expected);
  // One unit double uses exactly two steps.
  EXPECT_EQ(RandomState(), second);
}

TEST(RandomTest, EveryDrawTakesTwoStepsWhateverItsBounds) {
  // The unary plus turns each captureless lambda into a function pointer, so the list has a single
  // type. The draws include an empty range, reversed bounds and equal bounds, and each must still
  // advance the state two steps past 7.
  for (auto draw : {+[] { RandomInt(0, 99); }, +[] { RandomInt(5, 5); }, +[] { RandomInt(1000, 1); },
                    +[] { platform::RandomDouble(0.9, 1.0); }, +[] { platform::RandomDouble(1.0, 1.0); }}) {
    SeedRandom(7);
    draw();
    EXPECT_EQ(RandomState(), platform::ParkMillerStep(platform::ParkMillerStep(7)));
  }
}

// The first pirate's five attributes and its sex draw.
TEST(RandomTest, SeededDrawsFollowTheReferenceSequence) {
  SeedRandom(42);
  std::vector<std::int32_t> drawn;
  // Five draws from 0 to 99 and one from 1 to 100, compared with fixed reference values.
  for (int i = 0; i < 5; ++i) drawn.push_back(RandomInt(0, 99));
  drawn.push_back(RandomInt(1, 100));
  EXPECT_EQ(drawn, (std::vector<std::int32_t>{0, 2, 61, 51, 16, 5}));
}

TEST(RandomTest, IntegerRangeIncludesBothEndsInEitherOrder) {
  struct Case {
    const char* order;
    std::int32_t min;
    std::int32_t max;
  };
  // The same range given both ways round must cover the same five values.
  const std::vector<Case> cases = {{"low first", -2, 2}, {"high first", 2, -2}};
  for (const Case& c : cases) {
    SeedRandom(3);
    bool sawLow = false;
    bool sawHigh = false;
    // 2000 draws over five values makes missing an end very unlikely. ASSERT stops the loop at the
    // first value out of range.
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t value = RandomInt(c.min, c.max);
      ASSERT_GE(value, -2) << c.order;
      ASSERT_LE(value, 2) << c.order;
      sawLow = sawLow || value == -2;
      sawHigh = sawHigh || value == 2;
    }
    EXPECT_TRUE(sawLow) << c.order;
    EXPECT_TRUE(sawHigh) << c.order;
  }
}

TEST(RandomTest, ExtremeIntegerRangeStaysInRange) {
  SeedRandom(11);
  for (int i = 0; i < 100; ++i) {
    // This range spans 2^32 values, one more than an int32 can count, and every result must still
    // fall between the limits.
    const std::int64_t value = RandomInt(INT32_MIN, INT32_MAX);
    EXPECT_GE(value, INT32_MIN);
    EXPECT_LE(value, INT32_MAX);
  }
}

}  // namespace
