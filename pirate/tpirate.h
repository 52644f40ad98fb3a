#pragma once

#include <cstdint>
#include <string>

#include "platform/calendar.h"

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

  // A new pirate on which all eight drawing steps have run, in their order.
  static TPirate Create();

  void RndProps();
  void RndSex();
  void RndName();
  void RndParents();
  void RndFears();
  void RndFights();
  void RndChildren();
  void RndCrew();

  // The pirate sheet; every line ends in LineBreak.
  std::string toString() const;

  // Writes the pirate file named from LastName and date, and reports on the console.
  // An existing pirate file is never replaced: the name then gets _2, _3, ...
  void Save(const std::string& date, const CreationClock& clock = LocalClock) const;
};
