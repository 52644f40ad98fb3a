/*
 * Checks RndParents, which fills Mother and Father with one draw each, and RndFears. RndFears
 * draws a count between bounds set by Courage, then draws that many fears from a list that loses
 * each fear once it is named. The fears sentence joins them with ", " and a final " und ", or is
 * kNoFears when the count is 0. NamedFears splits a sentence back into its fears, so step counts
 * can be checked as one draw for the count plus one per named fear, at two generator steps a draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pirate/tpirate.h"
#include "platform/random.h"
#include "support/generator_steps.h"

namespace {

const std::string kNoFears = "Du fürchtest weder Tod noch Teufel\n";
const std::string kFearsStart = "Du fürchtest dich vor ";

// Only Courage is set; every other field keeps its TPirate default.
TPirate PirateWithCourage(std::uint8_t courage) {
  TPirate pirate;
  pirate.Courage = courage;
  return pirate;
}

TEST(RndParentsAndFearsTest, GiveTheSentencesOfTheSeed) {
  struct Case {
    std::int32_t seed;
    std::uint8_t courage;
    std::string father;
    std::string fears;
    int fearSteps;
  };
  // Fear draws index the fears not yet named. At seed 12, draw 5 takes Voodoo and 3 then takes
  // Blut from the six left. Draw 1 takes Ratten and the last 3 takes großer Höhe, so five draws
  // give ten steps.
  const std::vector<Case> cases = {
      // count 4, fear draws 5, 3, 1, 3
      {12, 15, "Dein Vater war ein Gastwirt\n", kFearsStart + "Voodoo, Blut, Ratten und großer Höhe\n", 10},
      // count 8, fear draws 6, 4, 3, 1, 2, 0, 0: no " und " however many are drawn
      {16, 15, "Dein Vater war ein Schreiner\n",
       kFearsStart + "großer Höhe, Spinnen, Blut, Ratten, Voodoo, Geistern, Katzen\n", 16},
      // count 7 from RandomInt(1, 10), fear draws 3, 1, 0, 3, 1, 0, 0
      {42, 0, "Dein Vater war ein Pirat\n",
       kFearsStart + "Blut, Ratten, Geistern, großer Höhe, Spinnen, Katzen und Voodoo\n", 16},
  };
  for (const Case& c : cases) {
    TPirate pirate = PirateWithCourage(c.courage);
    // Four steps, one draw for each parent.
    EXPECT_EQ(GeneratorStepsOf(c.seed, [&] { pirate.RndParents(); }), 4) << "seed " << c.seed;
    // Seeding with the generator's own state resumes from it.
    const int fearSteps = GeneratorStepsOf(platform::RandomState(), [&] { pirate.RndFears(); });
    EXPECT_EQ(fearSteps, c.fearSteps) << "seed " << c.seed;
    EXPECT_EQ(pirate.Mother, "Deine Mutter war eine Prostituierte\n") << "seed " << c.seed;
    EXPECT_EQ(pirate.Father, c.father) << "seed " << c.seed;
    EXPECT_EQ(pirate.Fears, c.fears) << "seed " << c.seed;
  }
}

// The fears a sentence names, in order; none for the fearless sentence.
std::vector<std::string> NamedFears(const std::string& sentence) {
  if (sentence == kNoFears) return {};
  EXPECT_EQ(sentence.rfind(kFearsStart, 0), 0u) << sentence;
  EXPECT_EQ(sentence.back(), '\n') << sentence;
  // Drops the prefix and the final newline, leaving only the list.
  std::string list = sentence.substr(kFearsStart.size(), sentence.size() - kFearsStart.size() - 1);
  std::vector<std::string> fears;
  for (std::size_t at = 0;;) {
    const std::size_t comma = list.find(", ", at);
    const std::size_t und = list.find(" und ", at);
    // Takes whichever separator comes first; when neither is found both are npos, and substr up to
    // npos takes the rest as the last fear.
    const std::size_t next = std::min(comma, und);
    fears.push_back(list.substr(at, next - at));
    if (next == std::string::npos) return fears;
    // Skips the separator: 2 characters for ", " or 5 for " und ".
    at = next + (next == comma ? 2 : 5);
  }
}

TEST(RndFearsTest, CountIsDrawnBetweenTheBoundsOfTheCourage) {
  struct Case {
    std::uint8_t courage;
    std::int32_t lower;
    std::int32_t upper;
  };
  // From courage 91 up, including uint8_t values past 99, the count is 0: two steps, and kNoFears,
  // which NamedFears reads as no fears.
  const std::vector<Case> cases = {{0, 1, 10}, {9, 1, 9},  {10, 0, 9},  {90, 0, 1},
                                   {91, 0, 0}, {99, 0, 0}, {200, 0, 0}, {255, 0, 0}};
  for (const Case& c : cases) {
    bool drewLower = false;
    bool drewUpper = false;
    // 300 seeds, 7919 apart. The first RandomInt over the case's bounds from each seed is the
    // count RndFears should draw, and RndFears is then replayed from the same seed.
    for (std::int32_t seed = 5000; seed < 5000 + 300 * 7919; seed += 7919) {
      platform::SeedRandom(seed);
      const std::int32_t count = platform::RandomInt(c.lower, c.upper);
      drewLower = drewLower || count == c.lower;
      drewUpper = drewUpper || count == c.upper;
      TPirate pirate = PirateWithCourage(c.courage);
      const int steps = GeneratorStepsOf(seed, [&] { pirate.RndFears(); });
      const auto named = static_cast<std::int32_t>(NamedFears(pirate.Fears).size());
      // Only seven fears exist, so counts 8 to 10 name seven.
      ASSERT_EQ(named, std::min(count, 7)) << "courage " << int{c.courage} << " seed " << seed;
      ASSERT_EQ(steps, 2 * (1 + named)) << "courage " << int{c.courage} << " seed " << seed;
    }
    // Both ends of each range must turn up, so the case checks the bounds themselves and not a
    // narrower range inside them.
    EXPECT_TRUE(drewLower && drewUpper) << "courage " << int{c.courage};
  }
}

TEST(RndFearsTest, JoinsFearsByTheirDrawnCountFromAShrinkingList) {
  struct Case {
    std::int32_t seed;  // with Courage 0, so the count is RandomInt(1, 10)
    const char* drawn;
    std::string fears;
  };
  // Draws of all 0 show the list order. Counts 8, 9 and 10 name all seven with commas only, while
  // count 3 ends in " und ".
  const std::vector<Case> cases = {
      {1, "count 1, fear 2", "Katzen"},
      {1113, "count 2, fears 1, 2", "Ratten und Blut"},
      {2282, "count 3, fears 1, 2, 3", "Ratten, Blut und Voodoo"},
      {19082, "count 8, fears all 0", "Geistern, Ratten, Katzen, Blut, Spinnen, Voodoo, großer Höhe"},
      {31768, "count 9, fears all 0", "Geistern, Ratten, Katzen, Blut, Spinnen, Voodoo, großer Höhe"},
      {32720, "count 10, fears all 0", "Geistern, Ratten, Katzen, Blut, Spinnen, Voodoo, großer Höhe"},
      {7786, "count 8, fears 3, 0, 2, 3, 2, 1, 0",
       "Blut, Geistern, Spinnen, großer Höhe, Voodoo, Katzen, Ratten"},
  };
  for (const Case& c : cases) {
    TPirate pirate = PirateWithCourage(0);
    const int steps = GeneratorStepsOf(c.seed, [&] { pirate.RndFears(); });
    EXPECT_EQ(pirate.Fears, kFearsStart + c.fears + "\n") << c.drawn;
    EXPECT_EQ(steps, 2 * (1 + static_cast<int>(NamedFears(pirate.Fears).size()))) << c.drawn;
  }
}

TEST(RndFearsTest, EveryCallStartsFromAllSevenFears) {
  std::vector<std::string> sentences;
  for (int call = 0; call < 2; ++call) {
    TPirate pirate = PirateWithCourage(0);
    // Fresh pirates from one seed must give equal sentences, which shows each call starts from the
    // full list.
    platform::SeedRandom(19082);  // all seven fears
    pirate.RndFears();
    sentences.push_back(pirate.Fears);
  }
  EXPECT_EQ(NamedFears(sentences[0]).size(), 7u);
  EXPECT_EQ(sentences[1], sentences[0]);
}

}  // namespace
