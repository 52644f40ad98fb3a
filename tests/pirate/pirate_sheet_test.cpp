/*
 * Checks the pieces of a pirate's sheet and the whole sheet. RatingText labels a value by band: 0
 * on its own, 1 to 5, then bands of ten up to 95, and 96 upward. RepeatString handles small counts
 * and empty text, and the worked example and an empty TPirate give exact sheets. Setting Sex
 * leaves the sheet unchanged, and building the sheet makes no random draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pirate/rating_text.h"
#include "pirate/repeat_string.h"
#include "pirate/tpirate.h"
#include "platform/random.h"
#include "tests/pirate/worked_example.h"

namespace {

// The expected texts spell the German letters as bytes, so the check does not
// rest on the source file's encoding alone.
TEST(PirateSheetTest, RatingTextAtEveryBandEdge) {
  struct Case {
    std::uint8_t value;
    std::string text;
  };
  // Each band is tested at both ends, so an edge moved by one either way fails; 255 shows values
  // above 100 stay in the top band and print unchanged.
  const std::vector<Case> cases = {
      {0, "nicht vorhanden (0%)"},
      {1, "Blamabel (1%)"},
      {4, "Blamabel (4%)"},
      {5, "Blamabel (5%)"},
      {6, "Weniger (6%)"},
      {15, "Weniger (15%)"},
      {16, "Wenig (16%)"},
      {25, "Wenig (25%)"},
      {26, "Gering (26%)"},
      {35, "Gering (35%)"},
      {36, "Unterdurchschnittlich (36%)"},
      {45, "Unterdurchschnittlich (45%)"},
      {46, "Durchschnittlich (46%)"},
      {55, "Durchschnittlich (55%)"},
      {56, "\xC3\x9C" "berdurchschnittlich (56%)"},
      {65, "\xC3\x9C" "berdurchschnittlich (65%)"},
      {66, "Beeindruckend (66%)"},
      {75, "Beeindruckend (75%)"},
      {76, "Legend\xC3\xA4r (76%)"},
      {85, "Legend\xC3\xA4r (85%)"},
      {86, "\xC3\x9C" "bermenschlich (86%)"},
      {95, "\xC3\x9C" "bermenschlich (95%)"},
      {96, "Gottgleich (96%)"},
      {99, "Gottgleich (99%)"},
      {255, "Gottgleich (255%)"},
  };
  // int{c.value} makes the failure message print a number, since a streamed uint8_t is written as
  // a character.
  for (const Case& c : cases) EXPECT_EQ(RatingText(c.value), c.text) << int{c.value};
}

TEST(PirateSheetTest, RepeatStringGivesItsTextOnceForEmptyTextOrSmallCount) {
  struct Case {
    std::string text;
    std::int32_t count;
    std::string expected;
  };
  // Counts below 2 give the text once, so 0 and -7 behave like 1; an empty text stays empty for
  // any count.
  const std::vector<Case> cases = {
      {"=", 64, std::string(64, '=')}, {"=", 2, "=="}, {"ab", 3, "ababab"}, {"=", 1, "="},
      {"=", 0, "="},                   {"=", -7, "="}, {"", 64, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RepeatString(c.text, c.count), c.expected) << c.text << " x " << c.count;
}

TEST(PirateSheetTest, WorkedExampleSheetByteForByte) {
  EXPECT_EQ(WorkedExamplePirate().toString(), WorkedExampleSheet);
}

TEST(PirateSheetTest, EmptyRecordGivesElevenLines) {
  const std::string separator = std::string(64, '=') + "\n";
  // Eleven lines: a separator, the quoted empty name with a blank on either side, a separator,
  // five ratings at 0, then three separators in a row; Mut: alone takes two tabs.
  const std::string expected = separator + " \"\" \n" + separator +
                               "Mut:\t\tnicht vorhanden (0%)\n"
                               "St\xC3\xA4rke:\tnicht vorhanden (0%)\n"
                               "Geschick:\tnicht vorhanden (0%)\n"
                               "Charisma:\tnicht vorhanden (0%)\n"
                               "Gl\xC3\xBC" "ck:\tnicht vorhanden (0%)\n" +
                               separator + separator + separator;
  EXPECT_EQ(TPirate().toString(), expected);
}

TEST(PirateSheetTest, SexIsNotOnTheSheetAndNothingIsDrawn) {
  TPirate male = WorkedExamplePirate();
  // Sex set to 1 still gives the worked example's sheet byte for byte.
  male.Sex = 1;
  // Finding the state still 42 after toString shows the sheet is built without random draws.
  platform::SeedRandom(42);
  EXPECT_EQ(male.toString(), WorkedExampleSheet);
  EXPECT_EQ(platform::RandomState(), 42);
}

}  // namespace
