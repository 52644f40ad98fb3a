/*
 * Checks the string helpers against fixed cases: searching, replacing, slicing, ASCII case mapping
 * and decimal output, then ParseInt, ParseFloat and NearestFloat. ParseInt reads an optional sign,
 * then a '$' hexadecimal, '%' binary or plain decimal number, stopping at the first byte that is
 * not a digit of that base and wrapping at 32 bits. ParseFloat is checked in the C locale and
 * again under one whose decimal separator is a comma.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

TEST(TextTest, IndexOfFindsFromStartOrGivesMinusOne) {
  EXPECT_EQ(platform::IndexOf("The  Lord", "  ", 0), 3);
  EXPECT_EQ(platform::IndexOf("The Lord", "  ", 0), -1);
  // The search starts at index 2, past the colon at index 1.
  EXPECT_EQ(platform::IndexOf("a:b:c", ":", 2), 3);
  EXPECT_EQ(platform::IndexOf("", ":", 0), -1);
}

TEST(TextTest, ReplaceAllReplacesNonOverlappingFromTheLeft) {
  struct Case {
    std::string text, find, with, expected;
  };
  // Matches are consumed left to right: in "aaa" the first "aa" becomes "b" and the leftover "a"
  // stays, giving "ba".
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
  // The literal is split after \x84 so the hex escape does not swallow the 1; the two bytes of Ä
  // pass through unchanged.
  EXPECT_EQ(platform::Lowercase("Y Ä1"), "y \xC3\x84" "1");
  EXPECT_EQ(platform::Uppercase("seed:\xC3\xA4z"), "SEED:\xC3\xA4Z");
}

TEST(TextTest, FromIntegerIsPlainDecimal) {
  EXPECT_EQ(platform::FromInteger(0), "0");
  EXPECT_EQ(platform::FromInteger(7), "7");
  EXPECT_EQ(platform::FromInteger(-3), "-3");
  EXPECT_EQ(platform::FromInteger(INT32_MIN), "-2147483648");
}

using platform::ParseFloat;
using platform::ParseInt;

TEST(ParseIntTest, ReadsTheLeadingNumberInItsBaseWrappingAt32Bits) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  // Worked wraps: "4294967338" is 2^32 + 42, giving 42; 10^20 mod 2^32 is 1585 x 2^20 =
  // 1661992960; "$FFFFFFFB" is 2^32 - 5, giving -5. "0x10" gives 0 because the x ends the decimal
  // digits, and "%102" gives 2 because '2' is no binary digit. The last case holds an embedded
  // NUL, which ends the number.
  const std::vector<Case> cases = {
      {"42", 42},
      {" \t\n\v\f\r7", 7},
      {"+5", 5},
      {"-3", -3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"1:2", 1},
      {"0x10", 0},
      {"$FF", 255},
      {"$ff", 255},
      {"$1g", 1},
      {"-$10", -16},
      {"$", 0},
      {"%101", 5},
      {"%102", 2},
      {" -%11", -3},
      {"%", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967338", 42},
      {"100000000000000000000", 1661992960},
      {"$FFFFFFFB", -5},
      {"- 5", 0},
      {"+-5", 0},
      {std::string("7\0" "8", 3), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase {
  std::string text;
  double value;
};

// "0,5" gives 0 because the comma ends the number; "1e" and "1e+" give 1 because an exponent with
// no digits is left unread.
const std::vector<FloatCase> kFloatCases = {
    {".5", 0.5},
    {"5e-1", 0.5},
    {"0,5", 0},
    {"0.6", 0.6},
    {"  -1.5x", -1.5},
    {"+.5e1", 5},
    {"1e", 1},
    {"1e+", 1},
    {"2E2", 200},
    {"e5", 0},
    {".", 0},
    {"", 0},
    {"abc", 0},
    {"1.5e400", std::numeric_limits<double>::infinity()},
    {std::string("1\0" "2", 3), 1},
};

TEST(ParseFloatTest, ReadsTheLongestDecimalPrefixAsTheCLibraryDoes) {
  for (const FloatCase& c : kFloatCases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

bool DecimalSeparatorIsComma(const char* locale) {
  // setlocale gives null for a locale that cannot be had, and the comparison then never runs.
  return std::setlocale(LC_ALL, locale) && std::localeconv()->decimal_point == std::string(",");
}

// A locale that writes "0,5": an installed one, or else one built for the
// test from the system's locale sources into the folder given.
const char* SelectCommaLocale(const std::filesystem::path& folder) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (DecimalSeparatorIsComma(name)) return name;
  }
  // localedef ends with status 1 on mere warnings; whether it worked shows below.
  const std::string command = "timeout 60 localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  (void)std::system(command.c_str());
  // glibc looks up locales in LOCPATH, which makes the one just built there findable by name.
  setenv("LOCPATH", folder.c_str(), 1);
  return DecimalSeparatorIsComma("de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

TEST(ParseFloatTest, KeepsThePointWhateverTheUsersLocale) {
  const ScratchFolder scratch;  // for a locale built for the test, removed with it
  const char* locale = SelectCommaLocale(std::filesystem::current_path());
  if (locale) {
    // This strtod check proves the comma locale took effect, so the ParseFloat cases after it test
    // that the result does not depend on the locale, with "0,5" still giving 0.
    EXPECT_EQ(std::strtod("0,5", nullptr), 0.5) << "the locale is in force";
    for (const FloatCase& c : kFloatCases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << "\" in " << locale;
  }
  // Restored before the skip below, since GTEST_SKIP returns from the test and later tests expect
  // the C locale.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  if (!locale) GTEST_SKIP() << "no locale with a decimal comma can be had";
}

TEST(NearestFloatTest, RoundsToNearestAndOverflowsToInfinity) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    double value;
    float nearest;
  };
  const std::vector<Case> cases = {
      {0.6, 0x1.333334p-1f},             // the default SHRINK, 0.60000002384185791015625
      {1.1, 0x1.19999ap+0f},             // the default YIELD
      {0x1.fffffefffffffp+127, kLargest},  // just below halfway to 2^128
      {0x1.ffffffp+127, kInfinity},      // halfway rounds to even, which is 2^128
      {1e300, kInfinity},
      {-1e300, -kInfinity},
      {std::numeric_limits<double>::infinity(), kInfinity},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NearestFloat(c.value), c.nearest) << c.value;
  // NaN equals nothing, itself included, so it is checked with isnan.
  EXPECT_TRUE(std::isnan(platform::NearestFloat(std::nan(""))));
}

}  // namespace
