/*
 * Checks RndFights, which writes one line per fight into Fights and a treasure sentence into
 * Treasure, drawing fights while a falling fight chance keeps passing. Each case builds a pirate
 * with PirateWith and runs the step through GeneratorStepsOf. It then checks both sentences and
 * the exact count of generator steps, two per draw, so a single added or dropped draw fails the
 * case. The second test pins the nine-fight ceiling for courage 0 and 1 at one seed, then checks
 * that ceiling over many more seeds.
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

// With no fight this sentence alone fills Fights, and the treasure is still drawn.
const std::string kNoFight = "Du hast nie eine bedeutende Schlacht geschlagen.\n";
// Fight lines end in one of these two phrases or in "verlierst du" and a body part.
const std::string kUnhurt = "bekommst du nicht einen Kratzer ab.\n";
const std::string kScar = "erhältst du eine Narbe.\n";

// The four attributes these cases set; Charisma stays at the TPirate default.
struct Attributes {
  std::uint8_t courage;
  std::uint8_t strength;
  std::uint8_t agility;
  std::uint8_t luck;
};

TPirate PirateWith(const Attributes& a) {
  TPirate pirate;
  pirate.Courage = a.courage;
  pirate.Strength = a.strength;
  pirate.Agility = a.agility;
  pirate.Luck = a.luck;
  return pirate;
}

TEST(RndFightsTest, WritesOneLinePerFightAndTheTreasureTheyEarn) {
  struct Case {
    const char* what;
    std::int32_t seed;
    Attributes attributes;
    std::string fights;
    std::string treasure;
    int steps;
  };
  // Chance clamps its percent to 1..100 and passes only when RandomInt(1, 100) is below that
  // bound. So luck 0 and luck 1 both clamp to 1 and never pass, and injury chance 100 fails only
  // on the draw 100. At seed 9899 the fight test at 90 fails on the draw 90, so the four steps are
  // that one test and the treasure draw.
  const std::vector<Case> cases = {
      {"never fights: the first test draws 90, the treasure RandomInt(10, 100) + 1", 9899, {50, 50, 50, 50},
       kNoFight, "25", 4},
      {"every outcome", 2, {40, 10, 90, 50},
       "In deinem 1. Kampf beim handwerken " + kUnhurt +
           "In deinem 2. Kampf in einer Bar " + kUnhurt +
           "In deinem 3. Kampf gegen Piratenjäger verlierst du drei Finger\n" +
           "In deinem 4. Kampf bei einer Meuterei " + kScar +
           "In deinem 5. Kampf wärend eines Überfalls verlierst du ein Arm\n",
       "4350", 62},
      {"injury chance 1: never hurt, the injury test still drawn", 1, {50, 99, 99, 50},
       "In deinem 1. Kampf wärend eines Überfalls " + kUnhurt +
           "In deinem 2. Kampf in einer Bar " + kUnhurt +
           "In deinem 3. Kampf bei einer Meuterei " + kUnhurt,
       "3194", 40},
      {"courage 80: the fight chance falls to the courage and stays there", 2148, {80, 99, 99, 50},
       "In deinem 1. Kampf beim handwerken " + kUnhurt +
           "In deinem 2. Kampf beim handwerken " + kUnhurt +
           "In deinem 3. Kampf gegen Piratenjäger " + kUnhurt +
           "In deinem 4. Kampf gegen Piratenjäger " + kUnhurt,
       "4453", 52},
      {"injury chance 100, luck 0: every injury costs a body part", 1, {50, 0, 1, 0},
       "In deinem 1. Kampf wärend eines Überfalls verlierst du ein Finger\n"
       "In deinem 2. Kampf bei einer Meuterei verlierst du ein Bein\n"
       "In deinem 3. Kampf wärend eines Überfalls verlierst du eine Hand\n",
       "520", 40},
      {"luck 1 is no better than 0", 1, {50, 0, 1, 1},
       "In deinem 1. Kampf wärend eines Überfalls verlierst du ein Finger\n"
       "In deinem 2. Kampf bei einer Meuterei verlierst du ein Bein\n"
       "In deinem 3. Kampf wärend eines Überfalls verlierst du eine Hand\n",
       "520", 40},
      {"injury chance 100 spares only the injury draw 100", 291, {50, 0, 1, 0},
       "In deinem 1. Kampf beim handwerken verlierst du ein Finger\n"
       "In deinem 2. Kampf gegen Piratenjäger " + kUnhurt +
           "In deinem 3. Kampf bei einer Meuterei verlierst du drei Finger\n",
       "1062", 40},
      {"luck 99 scars unless the luck draw is 99 or 100", 5, {50, 0, 0, 99},
       "In deinem 1. Kampf in einer Bar " + kScar +
           "In deinem 2. Kampf gegen Piratenjäger " + kScar +
           "In deinem 3. Kampf wärend eines Überfalls verlierst du ein Finger\n" +
           "In deinem 4. Kampf in einer Bar " + kScar,
       "1131", 46},
  };
  for (const Case& c : cases) {
    TPirate pirate = PirateWith(c.attributes);
    EXPECT_EQ(GeneratorStepsOf(c.seed, [&] { pirate.RndFights(); }), c.steps) << c.what;
    EXPECT_EQ(pirate.Fights, c.fights) << c.what;
    // Treasure has this frame in every case, with fights or without them.
    EXPECT_EQ(pirate.Treasure, "Du besitzt einen Schatz von " + c.treasure + " Goldstücken\n") << c.what;
  }
}

// Counts newline characters, and every fight line ends in one.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(RndFightsTest, CourageBelowTwoStopsAtTheNinthFight) {
  // The tests run at 90, 80, ... 10, then at the courage, which never passes.
  const std::string nineFights =
      "In deinem 1. Kampf beim handwerken " + kUnhurt +
      "In deinem 2. Kampf beim handwerken verlierst du ein Bein\n" +
      "In deinem 3. Kampf bei einer Meuterei verlierst du zwei Finger\n" +
      "In deinem 4. Kampf wärend eines Überfalls " + kUnhurt +
      "In deinem 5. Kampf bei einer Meuterei " + kUnhurt +
      "In deinem 6. Kampf in einer Bar " + kUnhurt +
      "In deinem 7. Kampf bei einer Meuterei verlierst du ein Finger\n" +
      "In deinem 8. Kampf gegen Piratenjäger " + kUnhurt +
      "In deinem 9. Kampf beim handwerken " + kScar;
  // Courage 0 and 1 both clamp to bound 1 in the last fight test, so they must give the same nine
  // fights, steps and treasure from seed 1142.
  for (std::uint8_t courage : {0, 1}) {
    TPirate pirate = PirateWith({courage, 50, 50, 50});
    EXPECT_EQ(GeneratorStepsOf(1142, [&] { pirate.RndFights(); }), 110) << "courage " << int{courage};
    EXPECT_EQ(pirate.Fights, nineFights) << "courage " << int{courage};
    EXPECT_EQ(pirate.Treasure, "Du besitzt einen Schatz von 14024 Goldstücken\n")
        << "courage " << int{courage};
    // 19999 × 104729 = 2094475271 is below INT32_MAX, so the seed product never overflows.
    for (std::int32_t seed = 1; seed < 20000; ++seed) {
      TPirate another = PirateWith({courage, 50, 50, 50});
      platform::SeedRandom(seed * 104729);
      another.RndFights();
      // Nine lines at most: the tests at 90 down to 10, nine in all, and the test after them never
      // passes.
      ASSERT_LE(LineCount(another.Fights), 9u) << "courage " << int{courage} << " seed " << seed * 104729;
    }
  }
}

}  // namespace
