#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pirate/tpirate.h"
#include "support/generator_steps.h"

namespace {

TEST(RndCrewTest, AddsABandOfMenForEveryPassedTest) {
  struct Case {
    std::int32_t seed;
    std::uint8_t charisma;
    std::uint8_t courage;
    std::string crew;
    int steps;
  };
  const std::vector<Case> cases = {
      // (Charisma + Courage) / 2 of 1 or less never passes: the first band alone, two draws.
      {1, 2, 1, "Du befehligste eine Crew von 4 Mann.\n", 4},
      {102395, 2, 1, "Du befehligste eine Crew von 28 Mann.\n", 4},  // even the test's draw 1 fails
      {99999, 3, 0, "Du befehligste eine Crew von 119 Mann.\n", 4},
      {99999, 0, 0, "Du befehligste eine Crew von 119 Mann.\n", 4},
      // Two passed tests at (10 + 90) / 2 = 50: three bands.
      {5, 10, 90, "Du befehligste eine Crew von 84 Mann.\n", 12},
      // Five passed tests at 99: six bands, twelve draws in all.
      {5, 99, 99, "Du befehligste eine Crew von 343 Mann.\n", 24},
  };
  for (const Case& c : cases) {
    TPirate pirate;
    pirate.Charisma = c.charisma;
    pirate.Courage = c.courage;
    EXPECT_EQ(GeneratorStepsOf(c.seed, [&] { pirate.RndCrew(); }), c.steps) << "seed " << c.seed;
    EXPECT_EQ(pirate.Crew, c.crew) << "seed " << c.seed;
  }
}

}  // namespace
