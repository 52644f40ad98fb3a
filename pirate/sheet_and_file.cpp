#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pirate/pirate_text.h"
#include "pirate/tpirate.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/text.h"

// The pirate sheet, and the pirate file that holds it under a creation line.
// Neither draws nor changes the pirate.

namespace {

std::string AttributeLine(std::string_view labelWithTabs, std::uint8_t value) {
  return std::string(labelWithTabs) + RatingText(value) + std::string(LineBreak);
}

}  // namespace

std::string TPirate::toString() const {
  const std::string lineBreak(LineBreak);
  const std::string separator = RepeatString("=", 64) + lineBreak;
  return separator + FirstName + " \"" + Nick + "\" " + LastName + lineBreak + separator +
         AttributeLine("Mut:\t\t", Courage) + AttributeLine("Stärke:\t", Strength) +
         AttributeLine("Geschick:\t", Agility) + AttributeLine("Charisma:\t", Charisma) +
         AttributeLine("Glück:\t", Luck) + separator + Mother + Father + separator + Fears + Crew + Fights +
         Treasure + Children + separator;
}

namespace {

// base.txt, base_2.txt, base_3.txt, ...
std::string NumberedName(const std::string& base, std::int32_t number) {
  return base + (number == 1 ? "" : "_" + platform::FromInteger(number)) + ".txt";
}

bool WritePirateFile(platform::NewTextFile& file, const std::string& sheet, const CreationClock& clock) {
  const std::string time = clock.timeText();
  const std::string date = clock.dateText();
  return file.WriteLine("Erstellt am: " + date + " um " + time) && file.WriteLine("") && file.WriteLine(sheet);
}

// The reason goes to standard error, so the console's text stays as it is.
void ReportNotWritten(const std::string& name, int error) {
  platform::ConsoleWriteLine("\nKonnte keine Datei schreiben! Schade!\n" + name + "\n");
  std::fprintf(stderr, "%s: %s\n", name.c_str(), std::strerror(error));
}

}  // namespace

// The file is written whole out of sight and then takes the first of the
// numbered names that no file has, so neither an earlier pirate file nor one
// that appears meanwhile is ever replaced, and no part of a file is ever seen.
void TPirate::Save(const std::string& date, const CreationClock& clock) const {
  const std::string base = LastName + "_" + date;
  platform::NewTextFile file(NumberedName(base, 1));
  if (!file.Made() || !WritePirateFile(file, toString(), clock)) {
    return ReportNotWritten(NumberedName(base, 1), file.Error());
  }
  for (std::int32_t number = 1; number < INT32_MAX; ++number) {
    const std::string name = NumberedName(base, number);
    const platform::NameTaking taking = file.TakeName(name);
    if (taking == platform::NameTaking::Taken) return platform::ConsoleWriteLine("\"" + name + "\" gespeichert");
    if (taking == platform::NameTaking::Failed) return ReportNotWritten(name, file.Error());
  }
  ReportNotWritten(NumberedName(base, 1), EEXIST);
}
