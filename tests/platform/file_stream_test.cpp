/*
 * Tests platform::NewTextFile, which writes lines to a file that has no visible name until
 * TakeName gives it one. WriteLine appends the text's bytes unchanged, then CR LF, and reports
 * whether all of it reached the file. TakeName returns Taken, Failed, or AlreadyExists when the
 * name is in use; after AlreadyExists the file stays unnamed and may try another name. A named
 * file takes no further lines or names. Each test runs in a fresh ScratchFolder held by the
 * fixture.
 */
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scoped_mount.h"

namespace {

using platform::NameTaking;
using platform::NewTextFile;

class FileStreamTest : public testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(FileStreamTest, LinesPassUntranslatedAndEndInCrLf) {
  NewTextFile file("lines.txt");
  ASSERT_TRUE(file.Made());
  EXPECT_TRUE(file.WriteLine("Erstellt am"));
  EXPECT_TRUE(file.WriteLine(""));
  // Embedded newlines, tabs and UTF-8 bytes are written as given; only the closing CR LF is added.
  EXPECT_TRUE(file.WriteLine("a\nSt\xC3\xA4rke:\t\n"));
  EXPECT_EQ(file.TakeName("lines.txt"), NameTaking::Taken);
  EXPECT_EQ(ScratchFolder::FileBytes("lines.txt"), "Erstellt am\r\n\r\na\nSt\xC3\xA4rke:\t\n\r\n");
}

// Until then neither the name nor any other shows what is being written.
TEST_F(FileStreamTest, TheFileTakesItsNameOnlyWhenAskedAndLeavesNothingWithoutOne) {
  {
    NewTextFile file("unseen.txt");
    ASSERT_TRUE(file.WriteLine("not yet"));
    EXPECT_FALSE(std::filesystem::exists("unseen.txt"));
    // Not even a hidden or temporary name appears in the folder while lines are written.
    EXPECT_TRUE(folder.FileNames().empty());
  }
  // Destroyed without a name, the file leaves nothing behind.
  EXPECT_TRUE(folder.FileNames().empty());
}

TEST_F(FileStreamTest, AnExistingFileKeepsItsNameAndAnotherNameIsTaken) {
  ScratchFolder::WriteFile("old.txt", "keep me");
  NewTextFile file("old.txt");
  ASSERT_TRUE(file.WriteLine("new"));
  // The existing file keeps its bytes, and the same unnamed file can still take another name next.
  EXPECT_EQ(file.TakeName("old.txt"), NameTaking::AlreadyExists);
  EXPECT_EQ(ScratchFolder::FileBytes("old.txt"), "keep me");
  EXPECT_EQ(file.TakeName("new.txt"), NameTaking::Taken);
  EXPECT_EQ(ScratchFolder::FileBytes("new.txt"), "new\r\n");
  EXPECT_EQ(folder.FileNames(), (std::set<std::string>{"new.txt", "old.txt"}));
}

TEST_F(FileStreamTest, FileInAMissingFolderCannotBeMade) {
  NewTextFile file("missing/file.txt");
  EXPECT_FALSE(file.Made());
  EXPECT_FALSE(file.WriteLine("x"));
  EXPECT_EQ(file.TakeName("missing/file.txt"), NameTaking::Failed);
}

TEST_F(FileStreamTest, BackslashesSeparateFolders) {
  std::filesystem::create_directory("sub");
  NewTextFile file("sub\\file.txt");
  ASSERT_TRUE(file.WriteLine("x"));
  EXPECT_EQ(file.TakeName("sub\\file.txt"), NameTaking::Taken);
  EXPECT_EQ(ScratchFolder::FileBytes("sub/file.txt"), "x\r\n");
}

TEST_F(FileStreamTest, WriteOnAFullDiskIsReported) {
  std::filesystem::create_directory("full");
  // A 4 KiB tmpfs, so an 8192-byte line cannot fit.
  const ScopedMount mount = ScopedMount::Tmpfs("full", 0, "size=4k");
  if (!mount.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  NewTextFile file("full/file.txt");
  ASSERT_TRUE(file.Made());
  EXPECT_FALSE(file.WriteLine(std::string(8192, 'x')));
  // Even an empty line, whose CR LF still needs room, is reported as not written.
  EXPECT_FALSE(file.WriteLine(""));
}

TEST_F(FileStreamTest, WriteCutShortIsReportedAndCrLfFollowsOnlyACompleteText) {
  struct Case {
    rlim_t limit;
    bool written;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {0, false, ""}, {3, false, "abc"}, {6, false, "abcdef"}, {7, false, "abcdef\r"}, {8, true, "abcdef\r\n"},
  };
  for (const Case& c : cases) {
    const std::string name = "limited " + std::to_string(c.limit) + ".txt";
    NewTextFile file(name);
    ASSERT_TRUE(file.Made());
    {
      const FileSizeLimit limit(c.limit);
      EXPECT_EQ(file.WriteLine("abcdef"), c.written) << "limit " << c.limit;
    }
    EXPECT_EQ(file.TakeName(name), NameTaking::Taken);
    EXPECT_EQ(ScratchFolder::FileBytes(name), c.bytes) << "limit " << c.limit;
  }
}

TEST_F(FileStreamTest, ANamedFileTakesNoMoreLinesAndNoOtherName) {
  NewTextFile file("named.txt");
  ASSERT_TRUE(file.WriteLine("first"));
  ASSERT_EQ(file.TakeName("named.txt"), NameTaking::Taken);
  // After TakeName succeeds, later lines and a second name are refused and the first name's
  // contents stay.
  EXPECT_FALSE(file.WriteLine("late"));
  EXPECT_EQ(file.TakeName("second.txt"), NameTaking::Failed);
  EXPECT_EQ(ScratchFolder::FileBytes("named.txt"), "first\r\n");
  EXPECT_EQ(folder.FileNames(), std::set<std::string>{"named.txt"});
}

}  // namespace
