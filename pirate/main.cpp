#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pirate/tpirate.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

void WriteLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) platform::ConsoleWriteLine(line);
}

// Reads one answer after the prompt and writes the spacer line; the answer
// comes back in lower case for the tests against "q" and "y".
std::string ReadAnswer() {
  const std::string MenuChoice = platform::ConsoleReadLine(":> ");
  platform::ConsoleWriteLine("");
  return platform::Lowercase(MenuChoice);
}

[[noreturn]] void EndProgram() {
  platform::ConsoleReadLine("-ende-");
  platform::ExitProgram();
}

void RunMenuCycle() {
  platform::ConsoleWriteLine("Willkommen zu \"" + platform::ProgramTitle() +
                             "\" - dem einfachen Weg, Piraten zu erzeugen!");
  WriteLines({"Wähle eine Variante:", "(*) Einen zufälligen Piraten erzeugen", "(Q) Beenden"});
  if (ReadAnswer() == "q") EndProgram();

  const TPirate pirate = TPirate::Create();
  platform::ConsoleWriteLine(pirate.toString());
  platform::ConsoleWriteLine("");
  WriteLines({"Piraten Speichern?", "(*) Naa", "(y) Yeah!"});
  if (ReadAnswer() == "y") pirate.Save(platform::ReplaceAll(platform::CurrentDateText(), " ", "_"));
}

// The body of zambrolix: seeds the generator, names the program and runs the
// menu dialogue until the answer "q" or the end of standard input ends the process.
[[noreturn]] void RunPirateMenu() {
  // Only TPirate::Create draws after this, so a run's pirates follow from this seed alone.
  platform::SeedRandom(static_cast<std::int32_t>(platform::MillisecondTicks()));
  platform::ProgramTitle() = "Zambrolix";
  for (;;) RunMenuCycle();
}

}  // namespace

int main(int argc, char** argv) {
  platform::StartProgram(argc, argv);
  RunPirateMenu();
}
