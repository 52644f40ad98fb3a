/*
 * Provides a pirate with every field set and the exact sheet text expected for it, so tests can
 * compare against one fixed case. The sheet has a banner line of equals signs, then the first
 * name, the nick in quotes and the last name, then a banner. Next come one line per attribute,
 * with the value shown as a percent (Courage 51 gives "(51%)"), then the mother and father texts,
 * then the fears, crew, fights, treasure and children texts. Each text field already ends in a
 * newline, so it appears on the sheet unchanged.
 */
#pragma once

#include <string>

#include "pirate/tpirate.h"

// Olivia Walker, a pirate with every field filled, and her sheet.
inline TPirate WorkedExamplePirate() {
  TPirate pirate;
  pirate.FirstName = "Olivia";
  pirate.Nick = "The Cruel Crimson Serpent";
  pirate.LastName = "Walker";
  pirate.Courage = 51;
  pirate.Strength = 30;
  pirate.Agility = 80;
  pirate.Charisma = 16;
  pirate.Luck = 4;
  pirate.Mother = "Deine Mutter war eine Magd\n";
  pirate.Father = "Dein Vater war ein Koch\n";
  pirate.Fears = "Du fürchtest dich vor Ratten und Spinnen\n";
  pirate.Crew = "Du befehligste eine Crew von 57 Mann.\n";
  pirate.Fights =
      "In deinem 1. Kampf in einer Bar bekommst du nicht einen Kratzer ab.\n"
      "In deinem 2. Kampf gegen Piratenjäger verlierst du eine Hand\n";
  pirate.Treasure = "Du besitzt einen Schatz von 812 Goldstücken\n";
  pirate.Children = "Du zeugst keine Kinder.\n";
  return pirate;
}

inline const std::string WorkedExampleSheet =
    "================================================================\n"
    "Olivia \"The Cruel Crimson Serpent\" Walker\n"
    "================================================================\n"
    "Mut:\t\tDurchschnittlich (51%)\n"
    "St\xC3\xA4rke:\tGering (30%)\n"
    "Geschick:\tLegend\xC3\xA4r (80%)\n"
    "Charisma:\tWenig (16%)\n"
    "Gl\xC3\xBC" "ck:\tBlamabel (4%)\n"
    "================================================================\n"
    "Deine Mutter war eine Magd\n"
    "Dein Vater war ein Koch\n"
    "================================================================\n"
    "Du f\xC3\xBCrchtest dich vor Ratten und Spinnen\n"
    "Du befehligste eine Crew von 57 Mann.\n"
    "In deinem 1. Kampf in einer Bar bekommst du nicht einen Kratzer ab.\n"
    "In deinem 2. Kampf gegen Piratenj\xC3\xA4ger verlierst du eine Hand\n"
    "Du besitzt einen Schatz von 812 Goldst\xC3\xBC" "cken\n"
    "Du zeugst keine Kinder.\n"
    "================================================================\n";
