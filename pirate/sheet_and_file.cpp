#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "pirate/pirate_text.h"
#include "pirate/tpirate.h"
#include "platform/console.h"
#include "platform/file_stream.h"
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

struct NewPirateFile {
  std::string name;
  std::unique_ptr<platform::TextFileStream> stream;  // null when no file could be created
};

// Creates the first of base.txt, base_2.txt, base_3.txt, ... that does not
// exist yet. Each is created exclusively, so neither an earlier pirate file nor
// one that appears meanwhile is ever replaced.
NewPirateFile CreateNewPirateFile(const std::string& base) {
  for (std::int32_t number = 1; number < INT32_MAX; ++number) {
    std::string name = base + (number == 1 ? "" : "_" + platform::FromInteger(number)) + ".txt";
    auto opened = platform::OpenFileForWriting(name, platform::FileCreation::CreateNew);
    if (opened.failure != platform::OpenFailure::AlreadyExists) return {std::move(name), std::move(opened.stream)};
  }
  return {base + ".txt", nullptr};
}

bool WritePirateFile(platform::TextFileStream& stream, const std::string& sheet, const CreationClock& clock) {
  const std::string time = clock.timeText();
  const std::string date = clock.dateText();
  return stream.WriteLine("Erstellt am: " + date + " um " + time) && stream.WriteLine("") && stream.WriteLine(sheet);
}

void ReportNotWritten(const std::string& name) {
  platform::ConsoleWriteLine("\nKonnte keine Datei schreiben! Schade!\n" + name + "\n");
}

}  // namespace

void TPirate::Save(const std::string& date, const CreationClock& clock) const {
  NewPirateFile file = CreateNewPirateFile(LastName + "_" + date);
  if (!file.stream) return ReportNotWritten(file.name);
  const bool written = WritePirateFile(*file.stream, toString(), clock);
  const bool closed = file.stream->Close();
  if (!written || !closed) {
    // A file cut short by a full disk is no pirate file; never confirm it.
    platform::RemoveFile(file.name);
    return ReportNotWritten(file.name);
  }
  platform::ConsoleWriteLine("\"" + file.name + "\" gespeichert");
}
