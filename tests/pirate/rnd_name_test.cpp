/*
 * Checks RndName. Seed and Sex give a first name from the list Sex selects, while the nickname and
 * surname depend on the seed alone. Every call takes ten generator steps, five draws, even when
 * the nickname leaves out its adjective or its colour. The second test sweeps seeds to check the
 * shape of every nickname.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pirate/name_tables.h"
#include "pirate/tpirate.h"
#include "support/generator_steps.h"

namespace {

struct Names {
  std::string first;
  std::string nick;
  std::string last;
};

// Sets Sex before the draw because the first name depends on it, and returns the step count
// through steps.
Names DrawNames(std::int32_t seed, std::uint8_t sex, int& steps) {
  TPirate pirate;
  pirate.Sex = sex;
  steps = GeneratorStepsOf(seed, [&] { pirate.RndName(); });
  return {pirate.FirstName, pirate.Nick, pirate.LastName};
}

TEST(RndNameTest, DrawsFirstNameBySexThenNicknameAndSurnameFromTheSeed) {
  struct Case {
    std::int32_t seed;
    std::string female;
    std::string male;
    std::string nick;
    std::string last;
  };
  // Every case expects ten steps, so a nickname that lacks a word still costs the same draws.
  const std::vector<Case> cases = {
      {42, "Alice", "Aron", "The Fast Gold Beard", "Wilson"},
      {123456789, "Francesca", "Eric", "The Unbroken Blue Lightning", "Rhodan"},  // 5th and 4th first name
      {99999, "Zoe", "Zach", "The Vile Blue Water", "Garcia"},                    // the last of each list
      {1, "Alice", "Aron", "The Silver Lord", "Williams"},                         // no adjective
      {7, "Alice", "Aron", "The Sad Lightning", "Martin"},                         // no colour
      {101, "Alice", "Aron", "The Captain", "Moore"},                              // neither
  };
  for (const Case& c : cases) {
    // Both sexes must give the same nickname and surname, so Sex changes only the first name.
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

}  // namespace
