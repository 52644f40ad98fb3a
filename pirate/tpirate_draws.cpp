/*
 * Creates a pirate by running the drawing steps, attributes and sex first, since later steps read
 * them.
 */
#include "pirate/random_choice.h"
#include "pirate/tpirate.h"
#include "platform/random.h"

TPirate TPirate::Create() {
  TPirate pirate;
  pirate.RndProps();
  pirate.RndSex();
  pirate.RndName();
  pirate.RndParents();
  pirate.RndFears();
  pirate.RndCrew();
  pirate.RndFights();
  pirate.RndChildren();
  return pirate;
}

void TPirate::RndProps() {
  for (std::uint8_t* attribute : {&Courage, &Strength, &Agility, &Charisma, &Luck}) {
    *attribute = static_cast<std::uint8_t>(platform::RandomInt(0, 99));
  }
}

// Chance(90) passes on 89 of 100 draws, so Sex is 1 that often.
void TPirate::RndSex() { Sex = Chance(90) ? 1 : 0; }
