/*
 * Checks platform::TemporaryFile in both naming modes inside a fresh FolderTest folder. Each case
 * opens a temporary beside a target path, writes through its descriptor, then gives it the
 * target's name either with TakeNewName, which refuses an existing file, or with MoveOver, which
 * replaces one. Every check is made after the object's scope ends, so the folder shows what its
 * destructor removed or left.
 */
#include "platform/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/folder_facts.h"
#include "tests/support/folder_test.h"

namespace {

namespace fs = std::filesystem;

using platform::TemporaryFile;
using platform::TemporaryNaming;

using TemporaryFileTest = FolderTest;

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void Write(const TemporaryFile& file, const std::string& bytes) {
  // The whole byte count must go out in a single write call.
  ASSERT_EQ(write(file.Descriptor(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct NamingCase {
  const char* name;
  TemporaryNaming naming;
};

const std::vector<NamingCase> kNamings = {{"unnamed where possible", TemporaryNaming::UnnamedWherePossible},
                                          {"with a hidden name", TemporaryNaming::Named}};

TEST_F(TemporaryFileTest, TakesAFreeNameWithTheModeOfANewFileAndLeavesNothingElse) {
  // With mask 027 a new file's 0666 becomes 0640, the mode expected below.
  const mode_t previousMask = umask(027);
  for (const NamingCase& c : kNamings) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder_ / (std::string(c.name) + ".txt");
    {
      TemporaryFile file(target, c.naming);
      ASSERT_EQ(file.Error(), 0);
      Write(file, "whole");
      // Until it is named, the written data is not visible at the target path.
      EXPECT_FALSE(fs::exists(target));
      EXPECT_EQ(file.TakeNewName(target), 0);
    }
    EXPECT_EQ(FileBytes(target), "whole");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  }
  umask(previousMask);
  // Each case has its own target name, so exactly two entries mean that no temporary survived.
  EXPECT_EQ(FolderEntries(folder_).size(), kNamings.size());
}

TEST_F(TemporaryFileTest, LeavesAFileThatHasTheNameAsItIsAndGoesWithoutTrace) {
  const fs::path target = folder_ / "taken.txt";
  WriteFile(target, "there first");
  for (const NamingCase& c : kNamings) {
    SCOPED_TRACE(c.name);
    {
      TemporaryFile file(target, c.naming);
      Write(file, "late");
      // EEXIST: the file already there is kept, not replaced.
      EXPECT_EQ(file.TakeNewName(target), EEXIST);
    }
    EXPECT_EQ(FileBytes(target), "there first");
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
  }
}

TEST_F(TemporaryFileTest, MovesOverAnOldFile) {
  const fs::path target = folder_ / "old.txt";
  WriteFile(target, "the old contents");
  {
    TemporaryFile file(target, TemporaryNaming::Named);
    Write(file, "new");
    EXPECT_EQ(file.MoveOver(target), 0);
  }
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
}

TEST_F(TemporaryFileTest, CannotBeMadeInAMissingFolder) {
  for (const NamingCase& c : kNamings) {
    SCOPED_TRACE(c.name);
    const TemporaryFile file(folder_ / "missing" / "file.txt", c.naming);
    // Failure shows in Error() as an errno value, here ENOENT for the absent parent folder.
    EXPECT_EQ(file.Error(), ENOENT);
  }
  EXPECT_TRUE(FolderEntries(folder_).empty());
}

}  // namespace
