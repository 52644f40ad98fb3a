/*
 * Checks toString and Save. toString lays out a TPirate as a sheet: separator lines, the name,
 * five attribute lines, the parents and the story sentences. Save writes the creation line, the
 * sheet and a closing CRLF to a file named from LastName and the date, and reports the result on
 * the console. Save reads the time and then the date from a CreationClock; FixedClock returns
 * fixed values and logs the order of its reads. The file tests run in scratch folders and cover
 * numbering past existing names, a file that cannot be opened, writes cut short by a size limit,
 * and signals during the write.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <set>
#include <string>
#include <vector>

#include "pirate/tpirate.h"
#include "platform/random.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_watch.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stdout_capture.h"

namespace {

// Olivia Walker, a pirate with every field filled, and her sheet.
TPirate FilledPirate() {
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
  // Two fight lines, so the sheet below has 17 + 2 = 19 lines.
  pirate.Fights =
      "In deinem 1. Kampf in einer Bar bekommst du nicht einen Kratzer ab.\n"
      "In deinem 2. Kampf gegen Piratenjäger verlierst du eine Hand\n";
  pirate.Treasure = "Du besitzt einen Schatz von 812 Goldstücken\n";
  pirate.Children = "Du zeugst keine Kinder.\n";
  return pirate;
}

// Crew before fights and treasure before children, unlike the record's order.
const std::string FilledPirateSheet =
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

TEST(PirateSheetTest, FilledRecordGivesNameAttributesParentsAndStoryBetweenSeparators) {
  EXPECT_EQ(FilledPirate().toString(), FilledPirateSheet);
}

// Empty fields add no lines, so the parents and story blocks collapse into three separators in a
// row. The name line keeps its blanks and quotes, attribute 0 reads "nicht vorhanden", and 1 + 1 +
// 1 + 5 + 3 = 11 lines.
TEST(PirateSheetTest, EmptyRecordGivesElevenLines) {
  const std::string separator = std::string(64, '=') + "\n";
  // The literals are split after "\xC3\xBC" because 'c' is a hex digit and would otherwise join
  // the escape.
  const std::string expected = separator + " \"\" \n" + separator +
                               "Mut:\t\tnicht vorhanden (0%)\n"
                               "St\xC3\xA4rke:\tnicht vorhanden (0%)\n"
                               "Geschick:\tnicht vorhanden (0%)\n"
                               "Charisma:\tnicht vorhanden (0%)\n"
                               "Gl\xC3\xBC" "ck:\tnicht vorhanden (0%)\n" +
                               separator + separator + separator;
  EXPECT_EQ(TPirate().toString(), expected);
}

TEST(PirateSheetTest, SexIsNotOnTheSheetAndNothingIsDrawn) {
  TPirate male = FilledPirate();
  male.Sex = 1;
  platform::SeedRandom(42);
  EXPECT_EQ(male.toString(), FilledPirateSheet);
  // The state still being 42 shows that toString made no draw and that Sex does not enter the
  // sheet.
  EXPECT_EQ(platform::RandomState(), 42);
}

// Records the order in which Save reads the clock.
std::string clockReadings;

// A plain global records the calls, since the lambdas capture nothing and must stay usable in a
// constexpr object.
constexpr CreationClock FixedClock{
    [] {
      clockReadings += "time ";
      return std::string("15:02:33");
    },
    [] {
      clockReadings += "date ";
      return std::string("03 Nov 2013");
    },
};

// 13 + 11 + 4 + 8 characters put the first CRLF at offset 36; the empty line follows it.
const std::string CreationLines = "Erstellt am: 03 Nov 2013 um 15:02:33\r\n\r\n";
// The failure text is followed by the file name and two newlines.
const std::string NotWrittenMessage = "\nKonnte keine Datei schreiben! Schade!\n";

class PirateFileTest : public testing::Test {
 protected:
  // Saves the pirate and returns what it wrote to the console.
  static std::string SaveAndCapture(const TPirate& pirate, const std::string& date) {
    StdoutCapture capture;
    pirate.Save(date, FixedClock);
    return capture.Text();
  }

  ScratchFolder folder;
  // Each test starts from the filled record; ExistingNamesGetTheNextFreeNumber changes only its
  // LastName.
  TPirate walker = FilledPirate();
};

TEST_F(PirateFileTest, FileHoldsCreationLineEmptyLineAndSheet) {
  clockReadings.clear();
  // File name: LastName, an underscore, the date argument and ".txt".
  EXPECT_EQ(SaveAndCapture(walker, "03_Nov_2013"), "\"Walker_03_Nov_2013.txt\" gespeichert\n");
  // Save reads the time before the date.
  EXPECT_EQ(clockReadings, "time date ");
  const std::string bytes = ScratchFolder::FileBytes("Walker_03_Nov_2013.txt");
  // The sheet keeps its \n line ends while the creation lines and the closing pair are CRLF, so
  // the file ends in "\n\r\n".
  EXPECT_EQ(bytes, CreationLines + FilledPirateSheet + "\r\n");
  EXPECT_EQ(bytes.find("\r\n"), 36u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\n\r\n");
}

TEST_F(PirateFileTest, EmptyLastNameStartsTheNameWithUnderscore) {
  // An empty LastName leaves the underscore at the start of the name.
  EXPECT_EQ(SaveAndCapture(TPirate(), "03_Nov_2013"), "\"_03_Nov_2013.txt\" gespeichert\n");
  EXPECT_EQ(ScratchFolder::FileBytes("_03_Nov_2013.txt"), CreationLines + TPirate().toString() + "\r\n");
}

TEST_F(PirateFileTest, SavingDrawsNothing) {
  platform::SeedRandom(42);
  SaveAndCapture(walker, "03_Nov_2013");
  EXPECT_EQ(platform::RandomState(), 42);
}

// An earlier pirate file is never replaced: the first free numbered name is taken.
TEST_F(PirateFileTest, ExistingNamesGetTheNextFreeNumber) {
  struct Case {
    std::vector<std::string> existing;
    std::string written;
  };
  // The first file has no number and later ones start at 2. The lowest free name wins: W_d_2 alone
  // leaves W_d.txt free, and W_d with W_d_3 takes W_d_2.
  const std::vector<Case> cases = {
      {{"W_d.txt"}, "W_d_2.txt"},
      {{"W_d.txt", "W_d_2.txt"}, "W_d_3.txt"},
      {{"W_d_2.txt"}, "W_d.txt"},
      {{"W_d.txt", "W_d_3.txt"}, "W_d_2.txt"},
  };
  walker.LastName = "W";
  for (const Case& c : cases) {
    ScratchFolder caseFolder;
    for (const std::string& name : c.existing) ScratchFolder::WriteFile(name, "earlier pirate " + name);
    EXPECT_EQ(SaveAndCapture(walker, "d"), "\"" + c.written + "\" gespeichert\n");
    EXPECT_EQ(ScratchFolder::FileBytes(c.written), CreationLines + walker.toString() + "\r\n");
    // Earlier files keep their bytes, and the count below allows only the one new file.
    for (const std::string& name : c.existing) EXPECT_EQ(ScratchFolder::FileBytes(name), "earlier pirate " + name);
    EXPECT_EQ(caseFolder.FileNames().size(), c.existing.size() + 1);
  }
}

TEST_F(PirateFileTest, SavesOfOneNameGoOnNumbering) {
  // Four saves of one record in one folder: no number, then 2, 3 and 4.
  for (const std::string expected : {"Walker_d.txt", "Walker_d_2.txt", "Walker_d_3.txt", "Walker_d_4.txt"}) {
    EXPECT_EQ(SaveAndCapture(walker, "d"), "\"" + expected + "\" gespeichert\n");
  }
  EXPECT_EQ(folder.FileNames().size(), 4u);
}

TEST_F(PirateFileTest, FileThatCannotBeOpenedIsReportedByName) {
  // The date puts a slash in the name, sending the path into a subfolder the scratch folder lacks,
  // so the file cannot be opened.
  EXPECT_EQ(SaveAndCapture(walker, "missing/d"), NotWrittenMessage + "Walker_missing/d.txt\n\n");
  EXPECT_TRUE(folder.FileNames().empty());
}

// A write cut short, at any point of the file, leaves no file and is reported
// like a file that cannot be opened.
TEST_F(PirateFileTest, WriteCutShortIsReportedAndLeavesNoFile) {
  // Plus 2 for the closing CRLF.
  const std::size_t fileSize = CreationLines.size() + FilledPirateSheet.size() + 2;
  // Limits from 0 up to one byte short of the whole file, and each one must fail the save.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{20}, CreationLines.size(), std::size_t{100},
                                  fileSize - 2, fileSize - 1}) {
    std::string console;
    {
      // Scoped so the limit is gone before the last save.
      const FileSizeLimit fileSizeLimit(limit);
      console = SaveAndCapture(walker, "03_Nov_2013");
    }
    EXPECT_EQ(console, NotWrittenMessage + "Walker_03_Nov_2013.txt\n\n") << "limit " << limit;
    EXPECT_TRUE(folder.FileNames().empty()) << "limit " << limit;
  }
  // With the limit gone the same name is still free, so none of the failed saves left a file.
  EXPECT_EQ(SaveAndCapture(walker, "03_Nov_2013"), "\"Walker_03_Nov_2013.txt\" gespeichert\n");
}

// A signal as soon as anything in the folder is made or written: the file
// appears whole once its write is done, or not at all, and no hidden file stays.
TEST_F(PirateFileTest, ASignalDuringTheWriteLeavesTheWholeFileOrNone) {
  const std::string whole = CreationLines + walker.toString() + "\r\n";
  // SIGKILL cannot be caught, so it covers the case where no handler runs at all.
  for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchFolder caseFolder;
    // The signal ends only the child; its wait status and output come back in end.
    const ChildEnd end = RunInChild([&] {
      std::signal(signal, SIG_DFL);  // as a program started from a terminal has it
      SignalOnFirstChange(".", signal);
      walker.Save("03_Nov_2013", FixedClock);
      sleep(10);  // for a signal that came too late
      // This text reaches end.output only if the child ran to its end.
      return std::string("not ended by the signal");
    });
    EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == signal)
        << "wait status " << end.status << ", " << end.output;
    const auto names = caseFolder.FileNames();
    // No file is also allowed; a file that exists must be the only name and hold every byte.
    if (!names.empty()) {
      EXPECT_EQ(names, std::set<std::string>{"Walker_03_Nov_2013.txt"});
      EXPECT_EQ(ScratchFolder::FileBytes("Walker_03_Nov_2013.txt"), whole) << "a part of the pirate file";
    }
  }
}

}  // namespace
