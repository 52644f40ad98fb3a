#include "pirate/pirate_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(PirateTextTest, CollapseSpacesLeavesEveryRunOfBlanksAsOneBlank) {
  struct Case {
    std::string text;
    std::string collapsed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"The Fast Gold Beard", "The Fast Gold Beard"},
      {"The  Silver Lord", "The Silver Lord"},    // no adjective: one pass
      {"The Sad  Lightning", "The Sad Lightning"},  // no colour: one pass
      {"The   Captain", "The Captain"},           // neither: the first pass leaves two blanks
      {"    ", " "},                              // four become two, then one
      {"  The Hook  ", " The Hook "},             // blanks at either end shrink but stay
      {"a     b", "a b"},
      {"\t\tThe\t\tHook\t", "\t\tThe\t\tHook\t"},  // tabs are not blanks
      {" \t  \t ", " \t \t "},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    CollapseSpaces(text);
    EXPECT_EQ(text, c.collapsed) << "text \"" << c.text << "\"";
  }
}

// The expected texts spell the German letters as bytes, so the check does not
// rest on the source file's encoding alone.
TEST(PirateTextTest, RatingTextGivesTheBandLabelAndValueAtEveryBandEdge) {
  struct Case {
    std::uint8_t value;
    std::string text;
  };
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
  for (const Case& c : cases) EXPECT_EQ(RatingText(c.value), c.text) << int{c.value};
}

TEST(PirateTextTest, RepeatStringGivesItsTextOnceForEmptyTextOrSmallCount) {
  struct Case {
    std::string text;
    std::int32_t count;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"=", 64, std::string(64, '=')}, {"=", 2, "=="}, {"ab", 3, "ababab"}, {"=", 1, "="},
      {"=", 0, "="},                   {"=", -7, "="}, {"", 64, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RepeatString(c.text, c.count), c.expected) << c.text << " x " << c.count;
}

}  // namespace
