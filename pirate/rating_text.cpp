/*
 * Maps an attribute value to its German label by scanning an ascending band table, then appends
 * the value as a percentage.
 */
#include "pirate/rating_text.h"

#include <array>
#include <string_view>

#include "platform/text.h"

namespace {

struct RatingBand {
  int highest;  // the band holds the values above the previous band's highest, up to this
  std::string_view label;
};

constexpr std::array<RatingBand, 12> RatingBands = {{
    {0, "nicht vorhanden"},
    {5, "Blamabel"},
    {15, "Weniger"},
    {25, "Wenig"},
    {35, "Gering"},
    {45, "Unterdurchschnittlich"},
    {55, "Durchschnittlich"},
    {65, "Überdurchschnittlich"},
    {75, "Beeindruckend"},
    {85, "Legendär"},
    {95, "Übermenschlich"},
    {255, "Gottgleich"},
}};

// Returns the first band whose highest is at least value: 5 is Blamabel, 6 is Weniger.
std::string_view RatingLabel(std::uint8_t value) {
  for (const RatingBand& band : RatingBands) {
    if (value <= band.highest) return band.label;
  }
  // Unreached, because the final 255 band holds every uint8_t value.
  return RatingBands.back().label;
}

}  // namespace

std::string RatingText(std::uint8_t value) {
  return std::string(RatingLabel(value)) + " (" + platform::FromInteger(value) + "%)";
}
