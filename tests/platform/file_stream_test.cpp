#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::FileCreation;
using platform::OpenFailure;
using platform::OpenFileForWriting;

class FileStreamTest : public testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(FileStreamTest, LinesPassUntranslatedAndEndInCrLf) {
  auto opened = OpenFileForWriting("lines.txt");
  ASSERT_TRUE(opened.stream);
  EXPECT_TRUE(opened.stream->WriteLine("Erstellt am"));
  EXPECT_TRUE(opened.stream->WriteLine(""));
  EXPECT_TRUE(opened.stream->WriteLine("a\nSt\xC3\xA4rke:\t\n"));
  EXPECT_TRUE(opened.stream->Close());
  EXPECT_EQ(ScratchFolder::FileBytes("lines.txt"), "Erstellt am\r\n\r\na\nSt\xC3\xA4rke:\t\n\r\n");
}

TEST_F(FileStreamTest, CreateOrEmptyEmptiesAnExistingFile) {
  ScratchFolder::WriteFile("old.txt", "earlier and longer content");
  auto opened = OpenFileForWriting("old.txt", FileCreation::CreateOrEmpty);
  ASSERT_TRUE(opened.stream);
  EXPECT_EQ(opened.failure, OpenFailure::None);
  opened.stream->WriteLine("new");
  opened.stream->Close();
  EXPECT_EQ(ScratchFolder::FileBytes("old.txt"), "new\r\n");
}

TEST_F(FileStreamTest, CreateNewRefusesAnExistingFileAndLeavesItAlone) {
  ScratchFolder::WriteFile("old.txt", "keep me");
  const auto refused = OpenFileForWriting("old.txt", FileCreation::CreateNew);
  EXPECT_FALSE(refused.stream);
  EXPECT_EQ(refused.failure, OpenFailure::AlreadyExists);
  EXPECT_EQ(ScratchFolder::FileBytes("old.txt"), "keep me");

  const auto created = OpenFileForWriting("new.txt", FileCreation::CreateNew);
  EXPECT_TRUE(created.stream);
  EXPECT_EQ(created.failure, OpenFailure::None);
}

TEST_F(FileStreamTest, FileInAMissingFolderCannotBeOpened) {
  for (FileCreation creation : {FileCreation::CreateOrEmpty, FileCreation::CreateNew}) {
    const auto opened = OpenFileForWriting("missing/file.txt", creation);
    EXPECT_FALSE(opened.stream);
    EXPECT_EQ(opened.failure, OpenFailure::Other);
  }
}

TEST_F(FileStreamTest, BackslashesSeparateFolders) {
  std::filesystem::create_directory("sub");
  auto opened = OpenFileForWriting("sub\\file.txt");
  ASSERT_TRUE(opened.stream);
  opened.stream->WriteLine("x");
  opened.stream->Close();
  EXPECT_EQ(ScratchFolder::FileBytes("sub/file.txt"), "x\r\n");
  EXPECT_TRUE(platform::RemoveFile("sub\\file.txt"));
  EXPECT_FALSE(std::filesystem::exists("sub/file.txt"));
}

TEST_F(FileStreamTest, RemoveFileReportsAMissingFile) { EXPECT_FALSE(platform::RemoveFile("never-written.txt")); }

TEST_F(FileStreamTest, WriteOnAFullDeviceIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto opened = OpenFileForWriting("/dev/full");
  ASSERT_TRUE(opened.stream);
  EXPECT_FALSE(opened.stream->WriteLine("text"));
  EXPECT_FALSE(opened.stream->WriteLine(""));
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
    auto opened = OpenFileForWriting("limited.txt");
    ASSERT_TRUE(opened.stream);
    {
      const FileSizeLimit limit(c.limit);
      EXPECT_EQ(opened.stream->WriteLine("abcdef"), c.written) << "limit " << c.limit;
    }
    EXPECT_TRUE(opened.stream->Close());
    EXPECT_EQ(ScratchFolder::FileBytes("limited.txt"), c.bytes) << "limit " << c.limit;
  }
}

TEST_F(FileStreamTest, ClosedStreamWritesNothing) {
  auto opened = OpenFileForWriting("closed.txt");
  ASSERT_TRUE(opened.stream);
  EXPECT_TRUE(opened.stream->Close());
  EXPECT_FALSE(opened.stream->WriteLine("late"));
  EXPECT_TRUE(opened.stream->Close());
  EXPECT_EQ(ScratchFolder::FileBytes("closed.txt"), "");
}

}  // namespace
