/*
 * Checks TPirate::Save with a fixed clock in a scratch folder. The file, named from the last name,
 * an underscore, the date and .txt, holds a creation line, an empty line and the sheet followed by
 * CR LF, and the console gets either a confirmation or a failure message with the name. An
 * existing file is never overwritten: the first free numbered name is taken. A file size limit
 * cuts writes short to show that a partial file is removed and reported.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pirate/tpirate.h"
#include "platform/random.h"
#include "tests/pirate/worked_example.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stdout_capture.h"

namespace {

// Records the order in which Save reads the clock.
std::string clockReadings;

// Both callbacks append to clockReadings, so a test can check that Save reads the time before the
// date.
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

// The date stands before the time in this line even though Save reads the time first.
const std::string CreationLines = "Erstellt am: 03 Nov 2013 um 15:02:33\r\n\r\n";
const std::string NotWrittenMessage = "\nKonnte keine Datei schreiben! Schade!\n";

class PirateFileTest : public testing::Test {
 protected:
  // Saves the pirate and returns what it wrote to the console.
  static std::string SaveAndCapture(const TPirate& pirate, const std::string& date) {
    StdoutCapture capture;
    pirate.Save(date, FixedClock);
    return capture.Text();
  }

  // Save writes into the fixture's folder, and FileNames lists what is there, so file counts start
  // from zero in each test.
  ScratchFolder folder;
  TPirate walker = WorkedExamplePirate();
};

TEST_F(PirateFileTest, FileHoldsCreationLineEmptyLineAndSheet) {
  clockReadings.clear();
  EXPECT_EQ(SaveAndCapture(walker, "03_Nov_2013"), "\"Walker_03_Nov_2013.txt\" gespeichert\n");
  EXPECT_EQ(clockReadings, "time date ");
  const std::string bytes = ScratchFolder::FileBytes("Walker_03_Nov_2013.txt");
  EXPECT_EQ(bytes, CreationLines + WorkedExampleSheet + "\r\n");
  // 36 is the length of the creation line before its first CR LF: 13 bytes of label, 11 of date, 4
  // for " um " and 8 of time.
  EXPECT_EQ(bytes.find("\r\n"), 36u);
  // The sheet ends with \n and Save adds \r\n, so the file ends in these three bytes.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\n\r\n");
}

TEST_F(PirateFileTest, EmptyLastNameStartsTheNameWithUnderscore) {
  EXPECT_EQ(SaveAndCapture(TPirate(), "03_Nov_2013"), "\"_03_Nov_2013.txt\" gespeichert\n");
  EXPECT_EQ(ScratchFolder::FileBytes("_03_Nov_2013.txt"), CreationLines + TPirate().toString() + "\r\n");
}

TEST_F(PirateFileTest, SavingDrawsNothing) {
  // The state still being 42 after the save shows Save made no random draws.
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
  // The third case shows the search starts at the plain name, which is taken although W_d_2.txt
  // exists; the fourth shows a gap is filled, W_d_2.txt coming before any number past 3.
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
    for (const std::string& name : c.existing) EXPECT_EQ(ScratchFolder::FileBytes(name), "earlier pirate " + name);
    // Exactly one more file than before shows Save neither removed nor renamed an earlier file.
    EXPECT_EQ(caseFolder.FileNames().size(), c.existing.size() + 1);
  }
}

TEST_F(PirateFileTest, SavesOfOneNameGoOnNumbering) {
  // Each save sees the files of the saves before it in the same folder, so the numbers climb 2, 3,
  // 4 after the plain name.
  for (const std::string expected : {"Walker_d.txt", "Walker_d_2.txt", "Walker_d_3.txt", "Walker_d_4.txt"}) {
    EXPECT_EQ(SaveAndCapture(walker, "d"), "\"" + expected + "\" gespeichert\n");
  }
  EXPECT_EQ(folder.FileNames().size(), 4u);
}

TEST_F(PirateFileTest, FileThatCannotBeOpenedIsReportedByName) {
  // The date goes into the name unchanged, so the slash makes a path into the folder
  // Walker_missing, which does not exist; the open fails and no file appears.
  EXPECT_EQ(SaveAndCapture(walker, "missing/d"), NotWrittenMessage + "Walker_missing/d.txt\n\n");
  EXPECT_TRUE(folder.FileNames().empty());
}

// A write cut short, at any point of the file, leaves no file and is reported
// like a file that cannot be opened.
TEST_F(PirateFileTest, WriteCutShortIsReportedAndLeavesNoFile) {
  // The whole file is the creation lines, the sheet and the closing CR LF, hence the + 2.
  const std::size_t fileSize = CreationLines.size() + WorkedExampleSheet.size() + 2;
  // Limits run from nothing written, through mid-line and the end of the creation lines, to two
  // and one bytes short of the full file, so a cut anywhere is covered.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{20}, CreationLines.size(), std::size_t{100},
                                  fileSize - 2, fileSize - 1}) {
    std::string console;
    {
      // The limit lasts only for this block, so it is lifted before the next case and before the
      // final save.
      const FileSizeLimit fileSizeLimit(limit);
      console = SaveAndCapture(walker, "03_Nov_2013");
    }
    EXPECT_EQ(console, NotWrittenMessage + "Walker_03_Nov_2013.txt\n\n") << "limit " << limit;
    EXPECT_TRUE(folder.FileNames().empty()) << "limit " << limit;
  }
  // With the limit gone the same save takes the plain name, showing the failed attempts left no
  // file to number around.
  EXPECT_EQ(SaveAndCapture(walker, "03_Nov_2013"), "\"Walker_03_Nov_2013.txt\" gespeichert\n");
}

}  // namespace
