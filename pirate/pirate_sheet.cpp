/*
 * Renders a pirate as its sheet text: separator lines of 64 equals signs frame the name line, five
 * rating lines, the parent lines and the remaining sentence fields.
 */
#include <string_view>

#include "pirate/line_break.h"
#include "pirate/rating_text.h"
#include "pirate/repeat_string.h"
#include "pirate/tpirate.h"

namespace {

std::string AttributeLine(std::string_view labelWithTabs, std::uint8_t value) {
  return std::string(labelWithTabs) + RatingText(value) + std::string(LineBreak);
}

}  // namespace

std::string TPirate::toString() const {
  const std::string lineBreak(LineBreak);
  const std::string separator = RepeatString("=", 64) + lineBreak;
  // Only the name line needs its own LineBreak, since every sentence field already ends in one.
  return separator + FirstName + " \"" + Nick + "\" " + LastName + lineBreak + separator +
         AttributeLine("Mut:\t\t", Courage) + AttributeLine("Stärke:\t", Strength) +
         AttributeLine("Geschick:\t", Agility) + AttributeLine("Charisma:\t", Charisma) +
         AttributeLine("Glück:\t", Luck) + separator + Mother + Father + separator + Fears + Crew + Fights +
         Treasure + Children + separator;
}
