/*
 * Checks the first two draws of a pirate and Create, which runs all eight Rnd steps in a fixed
 * order on the one shared generator. RndProps draws the five attributes as RandomInt(0, 99) in
 * field order, and RndSex draws one RandomInt(1, 100). Each draw takes two Park-Miller steps, and
 * StepsFrom applies steps by hand so a test can check where the generator stands. Later tests
 * compare Create with the steps run by hand and with replayed draws, and check that every sheet
 * has its full line count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "pirate/tpirate.h"
#include "platform/random.h"
#include "tests/support/generator_states.h"

namespace {

// Widened to int so the arrays compare and print as numbers, not as uint8_t characters.
std::array<int, 5> Attributes(const TPirate& pirate) {
  return {pirate.Courage, pirate.Strength, pirate.Agility, pirate.Charisma, pirate.Luck};
}

// Applies ParkMillerStep steps times; zero steps returns state unchanged.
std::int32_t StepsFrom(std::int32_t state, int steps) {
  for (int i = 0; i < steps; ++i) state = platform::ParkMillerStep(state);
  return state;
}

TEST(TPirateDrawsTest, NewPirateIsEmpty) {
  const TPirate pirate;
  for (const std::string* text : {&pirate.FirstName, &pirate.LastName, &pirate.Nick, &pirate.Mother, &pirate.Father,
                                  &pirate.Fears, &pirate.Fights, &pirate.Crew, &pirate.Children, &pirate.Treasure}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(pirate.Sex, 0);
  EXPECT_EQ(Attributes(pirate), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST(TPirateDrawsTest, SeedFortyTwoGivesTheCheckValuesInSixDraws) {
  platform::SeedRandom(42);
  TPirate pirate;
  pirate.RndProps();
  // Seed 42 gives 0, 2, 61, 51 and 16: five draws in ten steps.
  EXPECT_EQ(Attributes(pirate), (std::array<int, 5>{0, 2, 61, 51, 16}));
  EXPECT_EQ(platform::RandomState(), StepsFrom(42, 10));
  pirate.RndSex();
  EXPECT_EQ(pirate.Sex, 1);  // the sex draw is 5
  // Two more steps for the one sex draw.
  EXPECT_EQ(platform::RandomState(), StepsFrom(42, 12));
}

TEST(TPirateDrawsTest, SexIsMaleForTheDrawsBelowNinety) {
  int males = 0;
  for (const std::int32_t state : SpreadGeneratorStates(500)) {
    platform::SeedRandom(state);
    // Reads the draw RndSex will make, then reseeds so RndSex makes the same draw.
    const bool belowNinety = platform::RandomInt(1, 100) < 90;
    platform::SeedRandom(state);
    TPirate pirate;
    pirate.RndSex();
    ASSERT_EQ(pirate.Sex, belowNinety ? 1 : 0) << "state " << state;
    males += pirate.Sex;
  }
  // Both sexes must appear among the 500 states.
  EXPECT_GT(males, 0);
  EXPECT_LT(males, 500);
}

TEST(TPirateDrawsTest, CreateDrawsAttributesAndSexFirst) {
  platform::SeedRandom(42);
  const TPirate pirate = TPirate::Create();
  EXPECT_EQ(Attributes(pirate), (std::array<int, 5>{0, 2, 61, 51, 16}));
  EXPECT_EQ(pirate.Sex, 1);
}

// Each pirate starts where the one before left the generator, draw for draw.
TEST(TPirateDrawsTest, SuccessivePiratesFollowTheGenerator) {
  platform::SeedRandom(42);
  // The first pirate moves the generator off the seed.
  TPirate::Create();
  for (int pirateNumber = 2; pirateNumber <= 5; ++pirateNumber) {
    const std::int32_t start = platform::RandomState();
    const TPirate pirate = TPirate::Create();
    const std::int32_t end = platform::RandomState();
    platform::SeedRandom(start);
    // Replays Create's first six draws from its start state: five attributes, then the sex test.
    std::array<int, 5> expected{};
    for (int& attribute : expected) attribute = platform::RandomInt(0, 99);
    EXPECT_EQ(Attributes(pirate), expected) << "pirate " << pirateNumber;
    EXPECT_EQ(pirate.Sex, platform::RandomInt(1, 100) < 90 ? 1 : 0) << "pirate " << pirateNumber;
    // Restores the state Create left, so the next pirate starts where this one stopped.
    platform::SeedRandom(end);
  }
}

TEST(TPirateDrawsTest, SameSeedGivesTheSamePirates) {
  std::vector<std::string> runs[2];
  for (auto& sheets : runs) {
    // Both runs start from the same seed, so all four sheets must match.
    platform::SeedRandom(123456789);
    for (int i = 0; i < 4; ++i) sheets.push_back(TPirate::Create().toString());
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The steps run in their fixed order, crew before fights, each from where the
// one before left the generator.
TEST(TPirateDrawsTest, CreateRunsTheEightStepsInOrder) {
  for (const std::int32_t state : SpreadGeneratorStates(50)) {
    platform::SeedRandom(state);
    TPirate byHand;
    for (auto step : {&TPirate::RndProps, &TPirate::RndSex, &TPirate::RndName, &TPirate::RndParents,
                      &TPirate::RndFears, &TPirate::RndCrew, &TPirate::RndFights, &TPirate::RndChildren}) {
      (byHand.*step)();
    }
    const std::int32_t afterByHand = platform::RandomState();
    platform::SeedRandom(state);
    const TPirate created = TPirate::Create();
    ASSERT_EQ(created.toString(), byHand.toString()) << "state " << state;
    // Equal sheets and equal end states show that Create makes the same draws, in the same order.
    ASSERT_EQ(platform::RandomState(), afterByHand) << "state " << state;
  }
}

// A complete sheet: 17 lines and one more for every line of Fights.
TEST(TPirateDrawsTest, EverySheetIsComplete) {
  platform::SeedRandom(7);
  for (int i = 0; i < 200; ++i) {
    const TPirate pirate = TPirate::Create();
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // The no-fight sentence counts, so Fights always has at least one line.
    ASSERT_GE(lines(pirate.Fights), 1);
    // Five separators, the name, five attributes, two parents and four story sentences make 17
    // lines, and each fight line adds one.
    ASSERT_EQ(lines(pirate.toString()), 17 + lines(pirate.Fights)) << pirate.toString();
    for (const std::string* field : {&pirate.FirstName, &pirate.Nick, &pirate.LastName}) ASSERT_NE(*field, "");
  }
}

}  // namespace
