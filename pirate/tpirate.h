#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"

// The small draws the pirate's steps share; each makes exactly one draw.

// A random element of a non-empty table.
std::string_view RandomItem(std::span<const std::string_view> items);

// True for bound - 1 of the 100 draws 1..100, where bound is percent clamped to 1..100.
bool Chance(std::int32_t percent);

// value bounded by low and high; the lower bound is tested first. Draws nothing.
std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high);

// Where Save reads the time and then the date of the file's creation line.
struct CreationClock {
  std::string (*timeText)();
  std::string (*dateText)();
};

inline constexpr CreationClock LocalClock{platform::CurrentTimeText, platform::CurrentDateText};

// One generated pirate. Create draws it from the program's random generator in
// eight fixed steps; the order and number of draws decide every later pirate.
class TPirate {
 public:
  std::string FirstName;
  std::string LastName;
  std::string Nick;
  std::uint8_t Sex = 0;  // 1 male, 0 female
  std::uint8_t Courage = 0;
  std::uint8_t Strength = 0;
  std::uint8_t Agility = 0;
  std::uint8_t Charisma = 0;
  std::uint8_t Luck = 0;
  std::string Mother;  // each sentence field ends in LineBreak
  std::string Father;
  std::string Fears;
  std::string Fights;  // one line per fight, or the no-fight sentence
  std::string Crew;
  std::string Children;
  std::string Treasure;

  // A new pirate on which all eight drawing steps have run, in this order.
  static TPirate Create();

  void RndProps();
  void RndSex();
  void RndName();
  void RndParents();
  void RndFears();
  void RndCrew();
  void RndFights();
  void RndChildren();

  // The pirate sheet; every line ends in LineBreak.
  std::string toString() const;

  // Writes the pirate file named from LastName and date, and reports on the console.
  // An existing pirate file is never replaced: the name then gets _2, _3, ...
  void Save(const std::string& date, const CreationClock& clock = LocalClock) const;
};
