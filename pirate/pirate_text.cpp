/*
 * Builds sentence lines, collapses blanks, repeats strings and maps attribute values to rating
 * texts by scanning an ascending band table.
 */
#include "pirate/pirate_text.h"

#include <array>

#include "platform/text.h"

std::string Sentence(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) line.append(part);
  return line.append(LineBreak);
}

void CollapseSpaces(std::string& text) {
  while (platform::IndexOf(text, "  ", 0) != -1) text = platform::ReplaceAll(text, "  ", " ");
}

std::string RepeatString(std::string_view text, std::int32_t count) {
  if (text.empty() || count <= 1) return std::string(text);
  std::string repeated;
  // Reserving size times count up front keeps the appends from reallocating; count is above 1
  // here.
  repeated.reserve(text.size() * static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) repeated.append(text);
  return repeated;
}

namespace {

struct RatingBand {
  int highest;  // the band holds the values above the previous band's highest, up to this
  std::string_view label;
};

// Bands must stay ascending, because the scan returns the first band whose highest is not below
// the value.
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

std::string_view RatingLabel(std::uint8_t value) {
  for (const RatingBand& band : RatingBands) {
    if (value <= band.highest) return band.label;
  }
  // The last band's 255 covers every uint8_t value, so the loop returns before reaching this.
  return RatingBands.back().label;
}

}  // namespace

// 0 gives "nicht vorhanden (0%)", and 96 passes 95 into "Gottgleich (96%)".
std::string RatingText(std::uint8_t value) {
  return std::string(RatingLabel(value)) + " (" + platform::FromInteger(value) + "%)";
}
