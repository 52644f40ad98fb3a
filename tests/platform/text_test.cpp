#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextTest, IndexOfFindsFromStartOrGivesMinusOne) {
  EXPECT_EQ(platform::IndexOf("The  Lord", "  ", 0), 3);
  EXPECT_EQ(platform::IndexOf("The Lord", "  ", 0), -1);
  EXPECT_EQ(platform::IndexOf("a:b:c", ":", 2), 3);
  EXPECT_EQ(platform::IndexOf("", ":", 0), -1);
}

TEST(TextTest, ReplaceAllReplacesNonOverlappingFromTheLeft) {
  struct Case {
    std::string text, find, with, expected;
  };
  const std::vector<Case> cases = {
      {"03 Nov 2013", " ", "_", "03_Nov_2013"},
      {"a   b", "  ", " ", "a  b"},
      {"    ", "  ", " ", "  "},
      {"no match", "  ", " ", "no match"},
      {"", "  ", " ", ""},
      {"aaa", "aa", "b", "ba"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ReplaceAll(c.text, c.find, c.with), c.expected) << c.text;
}

TEST(TextTest, SliceIsHalfOpenAndEmptyWhenReversed) {
  EXPECT_EQ(platform::SliceString("SEED:42", 0, 4), "SEED");
  EXPECT_EQ(platform::SliceString("SEED:42", 5, 7), "42");
  EXPECT_EQ(platform::SliceString("SEED:", 5, 5), "");
  EXPECT_EQ(platform::SliceString("abc", 2, 1), "");
}

TEST(TextTest, CaseMappingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(platform::Lowercase("Q"), "q");
  EXPECT_EQ(platform::Lowercase("Y Ä1"), "y \xC3\x84" "1");
  EXPECT_EQ(platform::Uppercase("seed:\xC3\xA4z"), "SEED:\xC3\xA4Z");
}

TEST(TextTest, FromIntegerIsPlainDecimal) {
  EXPECT_EQ(platform::FromInteger(0), "0");
  EXPECT_EQ(platform::FromInteger(7), "7");
  EXPECT_EQ(platform::FromInteger(-3), "-3");
  EXPECT_EQ(platform::FromInteger(INT32_MIN), "-2147483648");
}

}  // namespace
