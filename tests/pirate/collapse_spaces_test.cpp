#include "pirate/collapse_spaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CollapseSpacesTest, LeavesEveryRunOfBlanksAsOneBlank) {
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

}  // namespace
