/*
 * Checks how TPirate is generated from the shared generator: first the helpers Chance, Clamp and
 * RandomItem, then each Rnd step in the order Create runs them, then Create itself. Every step
 * draws through platform::RandomInt. GeneratorStepsOf seeds the generator, runs a step and counts
 * generator steps, two per draw, so each test pins both the text a seed gives and the exact number
 * of draws. Steps share only the generator, so a step that draws once more or less shifts every
 * later step; the Create tests check that each step starts where the one before stopped.
 */
#include "pirate/tpirate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pirate/word_tables.h"
#include "platform/random.h"
#include "tests/support/generator_states.h"
#include "tests/support/generator_steps.h"

namespace {

// The five attributes, in the order RndProps draws them.
struct Attributes {
  // Each attribute defaults to 0, so cases set only the ones they need with designated
  // initializers in this field order.
  std::uint8_t courage = 0;
  std::uint8_t strength = 0;
  std::uint8_t agility = 0;
  std::uint8_t charisma = 0;
  std::uint8_t luck = 0;
};

// Copies the five attributes into a fresh TPirate, leaving every text field empty.
TPirate PirateWith(const Attributes& a) {
  TPirate pirate;
  pirate.Courage = a.courage;
  pirate.Strength = a.strength;
  pirate.Agility = a.agility;
  pirate.Charisma = a.charisma;
  pirate.Luck = a.luck;
  return pirate;
}

// Widened to int so the arrays compare and print as numbers rather than as uint8_t characters.
std::array<int, 5> AttributesOf(const TPirate& pirate) {
  return {pirate.Courage, pirate.Strength, pirate.Agility, pirate.Charisma, pirate.Luck};
}

// The shared draws: RandomItem, Chance and Clamp.

// Runs draw from the given generator state and reports whether it made exactly one draw.
template <typename Draw>
bool MakesOneDraw(std::int32_t state, Draw draw) {
  // One RandomInt draw advances the generator two steps, so 2 means exactly one draw.
  return GeneratorStepsOf(state, draw) == 2;
}

// The value RandomInt(1, 100) gives from the given state, leaving the state as it was.
std::int32_t NextPercentDraw(std::int32_t state) {
  // Draws once and then reseeds to the same state, so the next RandomInt(1, 100) repeats r.
  platform::SeedRandom(state);
  const std::int32_t r = platform::RandomInt(1, 100);
  platform::SeedRandom(state);
  return r;
}

TEST(RandomChoiceTest, ChanceIsTrueExactlyBelowTheClampedBoundWithOneDraw) {
  struct Case {
    std::int32_t percent;
    std::int32_t bound;
  };
  // Each percent with the bound it clamps to: below 1 becomes 1 and above 100 becomes 100. Chance
  // passes only when the draw is below the bound, so bound 1 never passes and bound 100 fails only
  // on the draw 100.
  const std::vector<Case> cases = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {50, 50}, {90, 90}, {100, 100}, {250, 100}};
  for (const Case& c : cases) {
    bool sawBoundMinusOne = false;
    bool sawBound = false;
    for (const std::int32_t state : SpreadGeneratorStates(3000)) {
      const std::int32_t r = NextPercentDraw(state);
      ASSERT_EQ(Chance(c.percent), r < c.bound) << "percent " << c.percent << ", draw " << r;
      sawBoundMinusOne = sawBoundMinusOne || r == c.bound - 1;
      sawBound = sawBound || r == c.bound;
      // Every state must also cost exactly one draw, whatever the percent.
      ASSERT_TRUE(MakesOneDraw(state, [&] { Chance(c.percent); }));
    }
    // The sweep must reach the bound and the draw just below it, so the case checks the cut
    // itself; bound 1 has no draw 0 below it.
    EXPECT_TRUE(sawBound) << "percent " << c.percent;
    EXPECT_TRUE(sawBoundMinusOne || c.bound == 1) << "percent " << c.percent;
  }
}

TEST(RandomChoiceTest, ClampTestsTheLowerBoundFirst) {
  struct Case {
    std::int32_t value, low, high, expected;
  };
  // Clamp returns low as soon as value < low, before it looks at high. So with low 95 above high
  // 90, the value 80 gives 95 and the value 95 gives 90, and INT32_MIN gives low.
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
    // The index RandomItem should pick: one draw over the table's indexes 0 to 2.
    const auto index = static_cast<std::size_t>(platform::RandomInt(0, 2));
    platform::SeedRandom(state);
    EXPECT_EQ(RandomItem(table), table[index]);
    platform::SeedRandom(state);
    // A one-item table still costs one draw, which keeps the step counts of its callers the same.
    EXPECT_EQ(RandomItem(single), "only");
    EXPECT_TRUE(MakesOneDraw(state, [&] { RandomItem(single); }));
  }
}

// The record and its first two steps, RndProps and RndSex.

TEST(TPirateTest, NewPirateIsEmpty) {
  const TPirate pirate;
  for (const std::string* text : {&pirate.FirstName, &pirate.LastName, &pirate.Nick, &pirate.Mother, &pirate.Father,
                                  &pirate.Fears, &pirate.Fights, &pirate.Crew, &pirate.Children, &pirate.Treasure}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(pirate.Sex, 0);
  EXPECT_EQ(AttributesOf(pirate), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

// The generator state the given number of steps on from state.
std::int32_t StateAfterSteps(std::int32_t state, int steps) {
  // Applies ParkMillerStep steps times; zero steps returns state unchanged.
  for (int i = 0; i < steps; ++i) state = platform::ParkMillerStep(state);
  return state;
}

TEST(TPirateTest, RndPropsDrawsTheAttributesInFieldOrderAndRndSexOneDrawMore) {
  platform::SeedRandom(42);
  TPirate pirate;
  pirate.RndProps();
  // Seed 42 gives courage 0, strength 2, agility 61, charisma 51 and luck 16 in ten steps, five
  // draws.
  EXPECT_EQ(AttributesOf(pirate), (std::array<int, 5>{0, 2, 61, 51, 16}));
  EXPECT_EQ(platform::RandomState(), StateAfterSteps(42, 10));
  pirate.RndSex();
  EXPECT_EQ(pirate.Sex, 1);  // the sex draw is 5
  // Two more steps for the one sex draw.
  EXPECT_EQ(platform::RandomState(), StateAfterSteps(42, 12));
}

TEST(TPirateTest, SexIsMaleForTheDrawsBelowNinety) {
  int males = 0;
  for (const std::int32_t state : SpreadGeneratorStates(500)) {
    platform::SeedRandom(state);
    // Reads the draw RndSex will make, then reseeds so RndSex makes that same draw.
    const bool belowNinety = platform::RandomInt(1, 100) < 90;
    platform::SeedRandom(state);
    TPirate pirate;
    pirate.RndSex();
    ASSERT_EQ(pirate.Sex, belowNinety ? 1 : 0) << "state " << state;
    males += pirate.Sex;
  }
  // Both sexes must appear among the 500 states, so both outcomes are covered.
  EXPECT_GT(males, 0);
  EXPECT_LT(males, 500);
}

// RndName.

struct Names {
  std::string first;
  std::string nick;
  std::string last;
};

// Sets Sex before the draw because the first name depends on it; the step count comes back through
// steps.
Names DrawNames(std::int32_t seed, std::uint8_t sex, int& steps) {
  TPirate pirate;
  pirate.Sex = sex;
  steps = GeneratorStepsOf(seed, [&] { pirate.RndName(); });
  return {pirate.FirstName, pirate.Nick, pirate.LastName};
}

TEST(RndNameTest, DrawsFirstNameBySexThenNounColourAdjectiveAndSurname) {
  struct Case {
    std::int32_t seed;
    std::string female;
    std::string male;
    std::string nick;
    std::string last;
  };
  // A seed gives the same nickname and surname for both sexes, and only the first name follows
  // Sex. The last three cases lack a word yet still take ten steps, so every call draws five
  // times.
  const std::vector<Case> cases = {
      {42, "Alice", "Aron", "The Fast Gold Beard", "Wilson"},
      {123456789, "Francesca", "Eric", "The Unbroken Blue Lightning", "Rhodan"},  // 5th and 4th first name
      {99999, "Zoe", "Zach", "The Vile Blue Water", "Garcia"},                    // the last of each list
      {1, "Alice", "Aron", "The Silver Lord", "Williams"},                         // no adjective
      {7, "Alice", "Aron", "The Sad Lightning", "Martin"},                         // no colour
      {101, "Alice", "Aron", "The Captain", "Moore"},                              // neither
  };
  for (const Case& c : cases) {
    for (std::uint8_t sex : {0, 1}) {
      int steps = 0;
      const Names names = DrawNames(c.seed, sex, steps);
      EXPECT_EQ(names.first, sex == 0 ? c.female : c.male) << "seed " << c.seed << " sex " << int{sex};
      EXPECT_EQ(names.nick, c.nick) << "seed " << c.seed << " sex " << int{sex};
      EXPECT_EQ(names.last, c.last) << "seed " << c.seed << " sex " << int{sex};
      EXPECT_EQ(steps, 10) << "seed " << c.seed << " sex " << int{sex};
    }
  }
}

// Linear search through NickNouns.
bool IsNickNoun(std::string_view word) {
  for (std::string_view noun : NickNouns) {
    if (word == noun) return true;
  }
  return false;
}

TEST(RndNameTest, EveryNicknameIsTheAndSingleBlankSeparatedWordsEndingInANoun) {
  // About 400 seeds, 997 apart.
  for (std::int32_t seed = 1000; seed < 400000; seed += 997) {
    int steps = 0;
    const std::string nick = DrawNames(seed, 1, steps).nick;
    // The prefix test also makes sure rfind(' ') below finds a blank.
    ASSERT_EQ(nick.rfind("The ", 0), 0u) << nick;
    // A left-out word must not leave a double blank.
    ASSERT_EQ(nick.find("  "), std::string::npos) << nick;
    ASSERT_TRUE(IsNickNoun(nick.substr(nick.rfind(' ') + 1))) << nick;
    ASSERT_EQ(steps, 10) << "seed " << seed;
  }
}

// RndParents and RndFears.

const std::string kNoFears = "Du fürchtest weder Tod noch Teufel\n";
// Every fear sentence starts with this and ends in a newline, and NamedFears strips both.
const std::string kFearsStart = "Du fürchtest dich vor ";

TEST(RndParentsAndFearsTest, ParentsTakeOneDrawEachMotherFirstAndFearsDrawOnFromThere) {
  struct Case {
    std::int32_t seed;
    std::uint8_t courage;
    std::string father;
    std::string fears;
    int fearSteps;
  };
  // Fear draws index the fears not yet named, in the order Geistern, Ratten, Katzen, Blut,
  // Spinnen, Voodoo, großer Höhe that draws of all 0 show. At seed 12, draw 5 takes Voodoo, 3
  // takes Blut, 1 takes Ratten and the last 3 takes großer Höhe: five draws, ten steps.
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
    // Only courage is set; the other attributes stay 0.
    TPirate pirate = PirateWith({.courage = c.courage});
    // Two draws, four steps, one for each parent.
    EXPECT_EQ(GeneratorStepsOf(c.seed, [&] { pirate.RndParents(); }), 4) << "seed " << c.seed;
    // Seeding with the generator's own state resumes from it.
    const int fearSteps = GeneratorStepsOf(platform::RandomState(), [&] { pirate.RndFears(); });
    EXPECT_EQ(fearSteps, c.fearSteps) << "seed " << c.seed;
    // The mother sentence is the same for all three seeds here.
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
  // Courage paired with the bounds of the count RndFears draws. From 91 up, including uint8_t
  // values past 99, the count is 0, and NamedFears reads the kNoFears sentence as none.
  const std::vector<Case> cases = {{0, 1, 10}, {9, 1, 9},  {10, 0, 9},  {90, 0, 1},
                                   {91, 0, 0}, {99, 0, 0}, {200, 0, 0}, {255, 0, 0}};
  for (const Case& c : cases) {
    bool drewLower = false;
    bool drewUpper = false;
    // 300 seeds, 7919 apart.
    for (std::int32_t seed = 5000; seed < 5000 + 300 * 7919; seed += 7919) {
      platform::SeedRandom(seed);
      // The first RandomInt over the case's bounds from this seed is the count RndFears should
      // draw from it.
      const std::int32_t count = platform::RandomInt(c.lower, c.upper);
      drewLower = drewLower || count == c.lower;
      drewUpper = drewUpper || count == c.upper;
      TPirate pirate = PirateWith({.courage = c.courage});
      const int steps = GeneratorStepsOf(seed, [&] { pirate.RndFears(); });
      const auto named = static_cast<std::int32_t>(NamedFears(pirate.Fears).size());
      // Only seven fears exist, so counts 8 to 10 name seven.
      ASSERT_EQ(named, std::min(count, 7)) << "courage " << int{c.courage} << " seed " << seed;
      // One draw for the count and one per named fear, so count 0 costs 2 steps and counts past
      // seven make no extra draws.
      ASSERT_EQ(steps, 2 * (1 + named)) << "courage " << int{c.courage} << " seed " << seed;
    }
    // Both ends of each range must turn up, so the case checks the bounds themselves and not a
    // narrower range.
    EXPECT_TRUE(drewLower && drewUpper) << "courage " << int{c.courage};
  }
}

TEST(RndFearsTest, JoinsFearsByTheirDrawnCountFromAShrinkingList) {
  struct Case {
    std::int32_t seed;  // with Courage 0, so the count is RandomInt(1, 10)
    const char* drawn;
    std::string fears;
  };
  // Counts 8, 9 and 10 name all seven with commas only, while count 3 ends in " und ". In the last
  // case, 3 takes Blut and 0 then takes Geistern from the six left.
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
    TPirate pirate = PirateWith({.courage = 0});
    const int steps = GeneratorStepsOf(c.seed, [&] { pirate.RndFears(); });
    EXPECT_EQ(pirate.Fears, kFearsStart + c.fears + "\n") << c.drawn;
    EXPECT_EQ(steps, 2 * (1 + static_cast<int>(NamedFears(pirate.Fears).size()))) << c.drawn;
  }
}

TEST(RndFearsTest, EveryCallStartsFromAllSevenFears) {
  std::vector<std::string> sentences;
  for (int call = 0; call < 2; ++call) {
    // Fresh pirates from one seed must give equal sentences, which shows each call starts from the
    // full list.
    TPirate pirate = PirateWith({.courage = 0});
    platform::SeedRandom(19082);  // all seven fears
    pirate.RndFears();
    sentences.push_back(pirate.Fears);
  }
  EXPECT_EQ(NamedFears(sentences[0]).size(), 7u);
  EXPECT_EQ(sentences[1], sentences[0]);
}

// RndCrew and RndChildren.

// A step that counts the passed tests at the mean of two attributes into one sentence.
struct CountingStep {
  const char* name;
  // The step to run, as a pointer to a member function.
  void (TPirate::*draw)();
  // The sentence the step writes, as a pointer to a data member, so one case table drives both
  // steps.
  std::string TPirate::*sentence;
};

constexpr CountingStep kCrewStep{"RndCrew", &TPirate::RndCrew, &TPirate::Crew};
constexpr CountingStep kChildrenStep{"RndChildren", &TPirate::RndChildren, &TPirate::Children};

// The crew gets a band of men and the children one child for every passed test;
// the first failed test ends either.
TEST(RndCrewAndChildrenTest, GrowWithEveryPassedTestUntilTheFirstFails) {
  struct Case {
    CountingStep step;
    std::int32_t seed;
    Attributes attributes;
    std::string sentence;
    int steps;
  };
  // Steps are two per draw. For the crew, two passes mean band, pass, band, pass, band, fail: six
  // draws, 12 steps. For the children, three children take 4 draws, 8 steps. The means use integer
  // division, so (3 + 0) / 2 and (2 + 1) / 2 are 1, which clamps to Chance's bound 1.
  const std::vector<Case> cases = {
      // (Charisma + Courage) / 2 of 1 or less never passes: the first band alone, two draws.
      {kCrewStep, 1, {.courage = 1, .charisma = 2}, "Du befehligste eine Crew von 4 Mann.\n", 4},
      {kCrewStep, 102395, {.courage = 1, .charisma = 2}, "Du befehligste eine Crew von 28 Mann.\n",
       4},  // even the test's draw 1 fails
      {kCrewStep, 99999, {.courage = 0, .charisma = 3}, "Du befehligste eine Crew von 119 Mann.\n", 4},
      {kCrewStep, 99999, {.courage = 0, .charisma = 0}, "Du befehligste eine Crew von 119 Mann.\n", 4},
      // Two passed tests at (10 + 90) / 2 = 50: three bands.
      {kCrewStep, 5, {.courage = 90, .charisma = 10}, "Du befehligste eine Crew von 84 Mann.\n", 12},
      // Five passed tests at 99: six bands, twelve draws in all.
      {kCrewStep, 5, {.courage = 99, .charisma = 99}, "Du befehligste eine Crew von 343 Mann.\n", 24},
      // One draw per child and one for the failed test. (Charisma + Luck) / 2 of 1
      // or less never passes, not even on the draw 1 that seed 1 gives.
      {kChildrenStep, 1, {.charisma = 3, .luck = 0}, "Du zeugst keine Kinder.\n", 2},
      {kChildrenStep, 1, {.charisma = 0, .luck = 0}, "Du zeugst keine Kinder.\n", 2},
      {kChildrenStep, 5450, {.charisma = 50, .luck = 50}, "Du zeugst keine Kinder.\n", 2},
      {kChildrenStep, 2, {.charisma = 50, .luck = 50}, "Du zeugst ein Kind.\n", 4},
      {kChildrenStep, 1, {.charisma = 80, .luck = 20}, "Du zeugst 2 Kinder.\n", 6},
      {kChildrenStep, 13, {.charisma = 49, .luck = 51}, "Du zeugst 3 Kinder.\n", 8},
  };
  for (const Case& c : cases) {
    TPirate pirate = PirateWith(c.attributes);
    // .* calls the member function the case names; the check below uses .* again to read its
    // sentence.
    const int steps = GeneratorStepsOf(c.seed, [&] { (pirate.*c.step.draw)(); });
    EXPECT_EQ(steps, c.steps) << c.step.name << " seed " << c.seed;
    EXPECT_EQ(pirate.*c.step.sentence, c.sentence) << c.step.name << " seed " << c.seed;
  }
}

// RndFights.

const std::string kNoFight = "Du hast nie eine bedeutende Schlacht geschlagen.\n";
const std::string kUnhurt = "bekommst du nicht einen Kratzer ab.\n";
const std::string kScar = "erhältst du eine Narbe.\n";

TEST(RndFightsTest, WritesOneLinePerFightAndTheTreasureTheyEarn) {
  struct Case {
    const char* what;
    std::int32_t seed;
    Attributes attributes;
    std::string fights;
    std::string treasure;
    int steps;
  };
  // Chance clamps to 1..100, so luck 0 and luck 1 both become 1 and never pass: every injury then
  // costs a body part. Injury chance 100 fails only on the draw 100, which spares the second fight
  // at seed 291. At seed 9899 the fight test at 90 fails on the draw 90, leaving four steps: that
  // test and the treasure draw.
  const std::vector<Case> cases = {
      {"never fights: the first test draws 90, the treasure RandomInt(10, 100) + 1", 9899,
       {.courage = 50, .strength = 50, .agility = 50, .luck = 50}, kNoFight, "25", 4},
      {"every outcome", 2, {.courage = 40, .strength = 10, .agility = 90, .luck = 50},
       "In deinem 1. Kampf beim handwerken " + kUnhurt +
           "In deinem 2. Kampf in einer Bar " + kUnhurt +
           "In deinem 3. Kampf gegen Piratenjäger verlierst du drei Finger\n" +
           "In deinem 4. Kampf bei einer Meuterei " + kScar +
           "In deinem 5. Kampf wärend eines Überfalls verlierst du ein Arm\n",
       "4350", 62},
      {"injury chance 1: never hurt, the injury test still drawn", 1,
       {.courage = 50, .strength = 99, .agility = 99, .luck = 50},
       "In deinem 1. Kampf wärend eines Überfalls " + kUnhurt +
           "In deinem 2. Kampf in einer Bar " + kUnhurt +
           "In deinem 3. Kampf bei einer Meuterei " + kUnhurt,
       "3194", 40},
      {"courage 80: the fight chance falls to the courage and stays there", 2148,
       {.courage = 80, .strength = 99, .agility = 99, .luck = 50},
       "In deinem 1. Kampf beim handwerken " + kUnhurt +
           "In deinem 2. Kampf beim handwerken " + kUnhurt +
           "In deinem 3. Kampf gegen Piratenjäger " + kUnhurt +
           "In deinem 4. Kampf gegen Piratenjäger " + kUnhurt,
       "4453", 52},
      {"injury chance 100, luck 0: every injury costs a body part", 1,
       {.courage = 50, .strength = 0, .agility = 1, .luck = 0},
       "In deinem 1. Kampf wärend eines Überfalls verlierst du ein Finger\n"
       "In deinem 2. Kampf bei einer Meuterei verlierst du ein Bein\n"
       "In deinem 3. Kampf wärend eines Überfalls verlierst du eine Hand\n",
       "520", 40},
      {"luck 1 is no better than 0", 1, {.courage = 50, .strength = 0, .agility = 1, .luck = 1},
       "In deinem 1. Kampf wärend eines Überfalls verlierst du ein Finger\n"
       "In deinem 2. Kampf bei einer Meuterei verlierst du ein Bein\n"
       "In deinem 3. Kampf wärend eines Überfalls verlierst du eine Hand\n",
       "520", 40},
      {"injury chance 100 spares only the injury draw 100", 291,
       {.courage = 50, .strength = 0, .agility = 1, .luck = 0},
       "In deinem 1. Kampf beim handwerken verlierst du ein Finger\n"
       "In deinem 2. Kampf gegen Piratenjäger " + kUnhurt +
           "In deinem 3. Kampf bei einer Meuterei verlierst du drei Finger\n",
       "1062", 40},
      {"luck 99 scars unless the luck draw is 99 or 100", 5,
       {.courage = 50, .strength = 0, .agility = 0, .luck = 99},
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
  // Courage 0 and 1 both clamp to bound 1 in the last test, so they must give the same nine
  // fights, 110 steps and treasure from seed 1142.
  for (std::uint8_t courage : {0, 1}) {
    TPirate pirate = PirateWith({.courage = courage, .strength = 50, .agility = 50, .luck = 50});
    EXPECT_EQ(GeneratorStepsOf(1142, [&] { pirate.RndFights(); }), 110) << "courage " << int{courage};
    EXPECT_EQ(pirate.Fights, nineFights) << "courage " << int{courage};
    EXPECT_EQ(pirate.Treasure, "Du besitzt einen Schatz von 14024 Goldstücken\n")
        << "courage " << int{courage};
    // 19999 × 104729 = 2094475271 is below INT32_MAX, so the seed product never overflows.
    for (std::int32_t seed = 1; seed < 20000; ++seed) {
      TPirate another = PirateWith({.courage = courage, .strength = 50, .agility = 50, .luck = 50});
      platform::SeedRandom(seed * 104729);
      another.RndFights();
      // Nine lines at most: the tests at 90 down to 10, nine in all, and the test after them never
      // passes.
      ASSERT_LE(LineCount(another.Fights), 9u) << "courage " << int{courage} << " seed " << seed * 104729;
    }
  }
}

// Create.

TEST(TPirateTest, CreateDrawsAttributesAndSexFirst) {
  platform::SeedRandom(42);
  const TPirate pirate = TPirate::Create();
  // Create's first six draws match RndProps and RndSex from seed 42 in the test above.
  EXPECT_EQ(AttributesOf(pirate), (std::array<int, 5>{0, 2, 61, 51, 16}));
  EXPECT_EQ(pirate.Sex, 1);
}

// Each pirate starts where the one before left the generator, draw for draw.
TEST(TPirateTest, SuccessivePiratesFollowTheGenerator) {
  platform::SeedRandom(42);
  // The first pirate moves the generator off the seed.
  TPirate::Create();
  for (int pirateNumber = 2; pirateNumber <= 5; ++pirateNumber) {
    const std::int32_t start = platform::RandomState();
    const TPirate pirate = TPirate::Create();
    const std::int32_t end = platform::RandomState();
    platform::SeedRandom(start);
    std::array<int, 5> expected{};
    // Replays Create's first six draws from its start state: five attributes, then the sex test.
    for (int& attribute : expected) attribute = platform::RandomInt(0, 99);
    EXPECT_EQ(AttributesOf(pirate), expected) << "pirate " << pirateNumber;
    EXPECT_EQ(pirate.Sex, platform::RandomInt(1, 100) < 90 ? 1 : 0) << "pirate " << pirateNumber;
    // Restores the state Create left, so the next pirate starts where this one stopped.
    platform::SeedRandom(end);
  }
}

TEST(TPirateTest, SameSeedGivesTheSamePirates) {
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
TEST(TPirateTest, CreateRunsTheEightStepsInOrder) {
  for (const std::int32_t state : SpreadGeneratorStates(50)) {
    platform::SeedRandom(state);
    TPirate byHand;
    // The eight steps in Create's order; each one draws from where the one before stopped.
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
TEST(TPirateTest, EverySheetIsComplete) {
  platform::SeedRandom(7);
  for (int i = 0; i < 200; ++i) {
    const TPirate pirate = TPirate::Create();
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // The no-fight sentence counts, so Fights always has at least one line.
    ASSERT_GE(lines(pirate.Fights), 1);
    // Five separators, the name, five attributes, two parents and four story sentences make 17
    // lines, and each fight line adds one.
    ASSERT_EQ(lines(pirate.toString()), 17 + lines(pirate.Fights)) << pirate.toString();
    // After Create the three name fields are never empty.
    for (const std::string* field : {&pirate.FirstName, &pirate.Nick, &pirate.LastName}) ASSERT_NE(*field, "");
  }
}

}  // namespace
