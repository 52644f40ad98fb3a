#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The pieces of text a pirate is written in: its sentence lines, its nickname's
// blanks, and the sheet's separator and rating texts. None of them draws.

// Every sentence line of a pirate ends with this.
inline constexpr std::string_view LineBreak = "\n";

// A sentence line of the pirate: its parts joined in order, then LineBreak.
std::string Sentence(std::initializer_list<std::string_view> parts);

// Reduces every run of blanks in text to a single blank, one halving pass at a
// time; tabs and other characters stay as they are.
void CollapseSpaces(std::string& text);

// text count times; an empty text, or a count of 1 or less, gives text once.
std::string RepeatString(std::string_view text, std::int32_t count);

// The German rating label of an attribute value, followed by the value as a
// percentage: "Durchschnittlich (51%)".
std::string RatingText(std::uint8_t value);
