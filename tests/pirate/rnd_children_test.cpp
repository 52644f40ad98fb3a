#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pirate/tpirate.h"
#include "support/generator_steps.h"

namespace {

TEST(RndChildrenTest, CountsPassedTestsOfCharismaAndLuck) {
  struct Case {
    std::int32_t seed;
    std::uint8_t charisma;
    std::uint8_t luck;
    std::string children;
    int steps;  // one draw per child and one for the failed test
  };
  const std::vector<Case> cases = {
      // (Charisma + Luck) / 2 of 1 or less never passes, not even on the draw 1 that seed 1 gives.
      {1, 3, 0, "Du zeugst keine Kinder.\n", 2},
      {1, 0, 0, "Du zeugst keine Kinder.\n", 2},
      {5450, 50, 50, "Du zeugst keine Kinder.\n", 2},
      {2, 50, 50, "Du zeugst ein Kind.\n", 4},
      {1, 80, 20, "Du zeugst 2 Kinder.\n", 6},
      {13, 49, 51, "Du zeugst 3 Kinder.\n", 8},
  };
  for (const Case& c : cases) {
    TPirate pirate;
    pirate.Charisma = c.charisma;
    pirate.Luck = c.luck;
    EXPECT_EQ(GeneratorStepsOf(c.seed, [&] { pirate.RndChildren(); }), c.steps) << "seed " << c.seed;
    EXPECT_EQ(pirate.Children, c.children) << "seed " << c.seed;
  }
}

}  // namespace
