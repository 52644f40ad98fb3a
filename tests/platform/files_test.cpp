/*
 * Tests the file layer's building blocks and the writers built on them: FileDescriptor and
 * RetryOnInterrupt, DeferredSignals, WriteAll, the two kinds of TemporaryFile, and NewTextFile,
 * the last also in awkward places. Temporary-file cases run twice in child processes, once as the
 * system is and once under a seccomp filter that refuses unnamed files. That way both the unnamed
 * and the hidden-name way of making a file are exercised. Fixtures give each test its own folder,
 * and FolderEntries and FileBytes check what was left there.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/awkward_places.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_facts.h"
#include "tests/support/folder_test.h"
#include "tests/support/scoped_mount.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::FileDescriptor;

// fcntl fails on a closed number, so this turns false once the descriptor is closed.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

// Cheap to open and harmless to write to; O_CLOEXEC keeps it out of child programs.
int OpenNull() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

TEST(FileDescriptorTest, ClosesWhatItHoldsWhenItGoes) {
  int number;
  {
    const FileDescriptor descriptor(OpenNull());
    number = descriptor.get();
    ASSERT_TRUE(IsOpen(number));
  }
  // The holder's destructor has closed the number it got from OpenNull.
  EXPECT_FALSE(IsOpen(number));
}

TEST(FileDescriptorTest, ReleaseGivesItUpOpen) {
  FileDescriptor descriptor(OpenNull());
  const int number = descriptor.release();
  EXPECT_FALSE(descriptor.valid());
  // Releasing leaves the holder empty; closing an empty holder succeeds without touching number.
  EXPECT_TRUE(descriptor.Close());
  EXPECT_TRUE(IsOpen(number));
  close(number);
}

TEST(FileDescriptorTest, AMoveHandsItOverAndAnAssignmentClosesTheOldOne) {
  FileDescriptor first(OpenNull());
  const int firstNumber = first.get();
  FileDescriptor second(std::move(first));
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(second.get(), firstNumber);

  FileDescriptor third(OpenNull());
  const int thirdNumber = third.get();
  // Move-assigning over third must close the descriptor third held before taking over first's.
  third = std::move(second);
  EXPECT_EQ(third.get(), firstNumber);
  EXPECT_TRUE(IsOpen(firstNumber));
  EXPECT_TRUE(thirdNumber == firstNumber || !IsOpen(thirdNumber)) << "the descriptor it held is still open";
}

TEST(FileDescriptorTest, CloseReportsAFailureOnceAndNeverClosesTwice) {
  FileDescriptor descriptor(OpenNull());
  close(descriptor.get());  // gone behind its back: its close now fails
  // Closing a number already closed fails with EBADF, which Close reports as false with errno left
  // from the failed call.
  EXPECT_FALSE(descriptor.Close());
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(descriptor.valid());
  // Close forgets the number even when closing failed, so this call finds nothing to close and
  // returns true; the number is never closed a second time.
  EXPECT_TRUE(descriptor.Close());
}

TEST(RetryOnInterruptTest, CallsAgainOnlyWhileTheCallIsInterrupted) {
  struct Case {
    int interruptions;
    int failure;  // errno of the last call, 0 when it succeeds
    int calls;
  };
  // Case{3, 0, 4}: three calls fail with EINTR, and the fourth succeeds with 7, which
  // RetryOnInterrupt returns.
  for (const Case c : {Case{0, 0, 1}, Case{3, 0, 4}, Case{2, EIO, 3}}) {
    int calls = 0;
    const int result = platform::RetryOnInterrupt([&] {
      ++calls;
      if (calls <= c.interruptions) {
        errno = EINTR;
        return -1;
      }
      errno = c.failure;
      return c.failure == 0 ? 7 : -1;
    });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(result, c.failure == 0 ? 7 : -1);
  }
}

// Bumped from the signal handler, hence atomic.
std::atomic<int> handled{0};

void CountSignal(int) { ++handled; }

TEST(DeferredSignalsTest, ASignalWaitsUntilTheObjectGoesAndThenMeetsTheHandlingBefore) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildEnd end = RunInChild([signal] {
      // This handling, set before the deferral, is what the held signal must meet afterwards.
      std::signal(signal, CountSignal);
      {
        const platform::DeferredSignals deferred;
        kill(getpid(), signal);
        // A non-zero count here means the signal got through while deferred.
        if (handled != 0) return std::string("handled while deferred");
      }
      return "handled " + std::to_string(handled) + " times afterwards";
    });
    // One call: the held signal is neither lost nor delivered twice.
    EXPECT_EQ(end.output, "handled 1 times afterwards");
  }
}

TEST(DeferredSignalsTest, AnIgnoredSignalStaysIgnored) {
  const ChildEnd end = RunInChild([] {
    // Ignored before deferring, so the SIGTERM raised below must not end the child when the
    // deferral ends; the wait status must show a normal exit.
    std::signal(SIGTERM, SIG_IGN);
    {
      const platform::DeferredSignals deferred;
      kill(getpid(), SIGTERM);
    }
    return std::string("went on");
  });
  EXPECT_TRUE(WIFEXITED(end.status)) << "wait status " << end.status;
  EXPECT_EQ(end.output, "went on");
}

// Caught while deferred, a signal that was ignored would cut short the waits
// of other threads, and a child started meanwhile would not inherit it ignored.
TEST(DeferredSignalsTest, AnIgnoredSignalIsLeftIgnoredWhileDeferred) {
  // SIGXFSZ is among them as the signal a write past the file-size limit raises.
  for (const int signal : {SIGHUP, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildEnd end = RunInChild([signal] {
      std::signal(signal, SIG_IGN);
      // Queried while the deferral lives; the handling must still read SIG_IGN, not a catching
      // handler.
      const platform::DeferredSignals deferred;
      struct sigaction handling = {};
      sigaction(signal, nullptr, &handling);
      return std::string(handling.sa_handler == SIG_IGN ? "ignored" : "caught");
    });
    EXPECT_EQ(end.output, "ignored");
  }
}

namespace fs = std::filesystem;

using platform::TemporaryFile;
using platform::TemporaryFileForNewName;
using platform::TemporaryFileToMoveOver;
using platform::WriteAll;

using WriteAllTest = FolderTest;

TEST_F(WriteAllTest, WritesAtTheOffsetGivenElseAtThePositionWhichOnlyThenMoves) {
  const FileDescriptor file(open((folder_ / "file").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(file.valid());
  ASSERT_TRUE(WriteAll(file.get(), "abcdef", 6));
  // Written at offset 1 over "bc"; the position stays at 6, as the next check shows.
  ASSERT_TRUE(WriteAll(file.get(), "XY", 2, 1));
  EXPECT_EQ(lseek(file.get(), 0, SEEK_CUR), 6);
  // With no offset, writing starts at position 6 and moves it, so "aXYdef" becomes "aXYdefgh".
  ASSERT_TRUE(WriteAll(file.get(), "gh", 2));
  EXPECT_EQ(FileBytes(folder_ / "file"), "aXYdefgh");
}

// A write across the file-size limit comes back short; only the next one,
// for the rest, fails, with EFBIG. Each way of writing goes on to it.
TEST_F(WriteAllTest, GoesOnAfterAShortWriteAndKeepsTheErrorOfTheWriteThatFailed) {
  for (const bool atOffset : {false, true}) {
    SCOPED_TRACE(atOffset ? "at an offset" : "at the position");
    const fs::path path = folder_ / (atOffset ? "at offset" : "at position");
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(file.valid());
    bool written = true;
    errno = 0;
    {
      // With a 4-byte limit the first write stores "abcd" and comes back short; WriteAll writes on
      // for "ef", which fails with EFBIG, and that errno is what the caller sees.
      const FileSizeLimit limit(4);
      written = atOffset ? WriteAll(file.get(), "abcdef", 6, 0) : WriteAll(file.get(), "abcdef", 6);
    }
    // Taken at once, before other calls can change errno.
    const int error = errno;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(FileBytes(path), "abcd");
  }
}

using TemporaryFileTest = FolderTest;

// Binary, so the bytes reach the file as given.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Writes through the temporary file's own descriptor at its position; true only when every byte
// went.
bool Write(const TemporaryFile& file, const std::string& bytes) {
  return WriteAll(file.Descriptor(), bytes.data(), bytes.size());
}

// A file for a new name is made unnamed where the file system has unnamed
// files, else with a hidden name. A child process in which the system refuses
// unnamed files, as such a file system does, stands for the second.
struct FileSystemCase {
  const char* name;
  // False makes the child install RefuseUnnamedFiles before the work runs.
  bool unnamedFiles;
};

// Each temporary-file test runs once for each entry.
const std::vector<FileSystemCase> kFileSystems = {{"with unnamed files", true}, {"without unnamed files", false}};

// From now on every open() of this process that asks for an unnamed file
// fails with EOPNOTSUPP. It cannot be taken back.
bool RefuseUnnamedFiles() {
  // O_TMPFILE includes the O_DIRECTORY bit; masking it off leaves the bit only an unnamed-file
  // request sets, so plain directory opens still pass.
  constexpr std::uint32_t kUnnamedFileFlag = O_TMPFILE & ~O_DIRECTORY;
  // Loads the system call number; any call but openat jumps three ahead to allow. For openat it
  // loads the flags and returns EOPNOTSUPP when the unnamed-file bit is set, else allows.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low half
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamedFileFlag, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
  // No-new-privileges comes first, since without it an unprivileged process may not install a
  // filter; both steps must succeed.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Runs the work in a child process on the case's kind of file system; gives
// what the work gave.
std::string OnFileSystem(const FileSystemCase& fileSystem, const std::function<std::string()>& work) {
  // The filter is installed only in the child, since it can never be removed from a process.
  const ChildEnd end = RunInChild([&] {
    // A child that cannot refuse unnamed files reports so instead of running the work, so the case
    // fails rather than testing the unnamed way twice.
    if (!fileSystem.unnamedFiles && !RefuseUnnamedFiles()) return std::string("unnamed files cannot be refused");
    return work();
  });
  // A crash or non-zero exit becomes a fixed text, so the comparison fails plainly.
  if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) return "the child process failed";
  return end.output;
}

// Counts entries whose names start with a dot: a hidden-name temporary file shows up here, an
// unnamed one does not.
std::size_t HiddenEntries(const fs::path& folder) {
  const std::vector<fs::path> entries = FolderEntries(folder);
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const fs::path& entry) { return entry.filename().c_str()[0] == '.'; }));
}

TEST_F(TemporaryFileTest, TakesAFreeNameWithTheModeOfANewFileAndLeavesNothingElse) {
  // Mask 027 turns a new file's 0666 into 0666 & ~027 = 0640, which the target must end with; the
  // old mask is put back after the loop.
  const mode_t previousMask = umask(027);
  for (const FileSystemCase& c : kFileSystems) {
    SCOPED_TRACE(c.name);
    // Each case has its own target, so both can be left in the folder.
    const fs::path target = folder_ / (std::string(c.name) + ".txt");
    const std::string seen = OnFileSystem(c, [&] {
      TemporaryFileForNewName file(target);
      if (file.Error() != 0 || !Write(file, "whole")) return std::string("not written");
      // Checked before naming: one hidden entry without unnamed files, none with them, and no
      // target yet.
      const std::string before = "hidden names " + std::to_string(HiddenEntries(folder_)) +
                                 (fs::exists(target) ? ", the target early" : "");
      // TakeNewName gives an errno value, 0 when the name was taken.
      return before + ", taking gave " + std::to_string(file.TakeNewName(target));
    });
    EXPECT_EQ(seen, std::string("hidden names ") + (c.unnamedFiles ? "0" : "1") + ", taking gave 0");
    EXPECT_EQ(FileBytes(target), "whole");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  }
  umask(previousMask);
  // Only the two targets are left: no hidden file stays behind in either case.
  EXPECT_EQ(FolderEntries(folder_).size(), kFileSystems.size());
}

TEST_F(TemporaryFileTest, LeavesAFileThatHasTheNameAsItIsAndGoesWithoutTrace) {
  const fs::path target = folder_ / "taken.txt";
  WriteFile(target, "there first");
  for (const FileSystemCase& c : kFileSystems) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OnFileSystem(c, [&] {
      TemporaryFileForNewName file(target);
      if (!Write(file, "late")) return std::string("not written");
      return std::to_string(file.TakeNewName(target));
    }), std::to_string(EEXIST));
    EXPECT_EQ(FileBytes(target), "there first");
    // The temporary file, hidden or unnamed, is gone along with its object, leaving only the first
    // file.
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
  }
}

TEST_F(TemporaryFileTest, MovesOverAnOldFile) {
  const fs::path target = folder_ / "old.txt";
  WriteFile(target, "the old contents");
  {
    TemporaryFileToMoveOver file(target);
    ASSERT_TRUE(Write(file, "new"));
    // MoveOver replaces the existing target and gives 0 on success.
    EXPECT_EQ(file.MoveOver(target), 0);
  }
  EXPECT_EQ(FileBytes(target), "new");
  EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
}

TEST_F(TemporaryFileTest, CannotBeMadeInAMissingFolder) {
  const fs::path target = folder_ / "missing" / "file.txt";
  // Both kinds report the missing folder through Error as ENOENT and make nothing.
  EXPECT_EQ(TemporaryFileForNewName(target).Error(), ENOENT);
  EXPECT_EQ(TemporaryFileToMoveOver(target).Error(), ENOENT);
  EXPECT_TRUE(FolderEntries(folder_).empty());
}

// Each kind has only the finishing call that fits how it was made.
template <typename File>
concept TakesNewName = requires(File file, const std::string& target) { file.TakeNewName(target); };
template <typename File>
concept MovesOver = requires(File file, const std::string& target) { file.MoveOver(target); };
// These fail the build, not a test run, if either kind gains the other's finishing method.
static_assert(TakesNewName<TemporaryFileForNewName> && !MovesOver<TemporaryFileForNewName>);
static_assert(MovesOver<TemporaryFileToMoveOver> && !TakesNewName<TemporaryFileToMoveOver>);

using platform::NameTaking;
using platform::NewTextFile;

class FileStreamTest : public testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(FileStreamTest, LinesPassUntranslatedAndEndInCrLf) {
  NewTextFile file("lines.txt");
  ASSERT_TRUE(file.Made());
  // Each WriteLine adds CR LF after its text, so the empty line gives just CR LF.
  EXPECT_TRUE(file.WriteLine("Erstellt am"));
  EXPECT_TRUE(file.WriteLine(""));
  EXPECT_TRUE(file.WriteLine("a\nSt\xC3\xA4rke:\t\n"));
  EXPECT_EQ(file.TakeName("lines.txt"), NameTaking::Taken);
  // The LF inside the third text stays a bare LF, followed by the added CR LF.
  EXPECT_EQ(ScratchFolder::FileBytes("lines.txt"), "Erstellt am\r\n\r\na\nSt\xC3\xA4rke:\t\n\r\n");
}

// Until then neither the name nor any other shows what is being written.
TEST_F(FileStreamTest, TheFileTakesItsNameOnlyWhenAskedAndLeavesNothingWithoutOne) {
  {
    NewTextFile file("unseen.txt");
    ASSERT_TRUE(file.WriteLine("not yet"));
    EXPECT_FALSE(std::filesystem::exists("unseen.txt"));
    // FileNames lists nothing while the file is unnamed.
    EXPECT_TRUE(folder.FileNames().empty());
  }
  EXPECT_TRUE(folder.FileNames().empty());
}

TEST_F(FileStreamTest, AnExistingFileKeepsItsNameAndAnotherNameIsTaken) {
  ScratchFolder::WriteFile("old.txt", "keep me");
  NewTextFile file("old.txt");
  ASSERT_TRUE(file.WriteLine("new"));
  // The file is still unnamed after AlreadyExists, so the next TakeName may succeed.
  EXPECT_EQ(file.TakeName("old.txt"), NameTaking::AlreadyExists);
  EXPECT_EQ(ScratchFolder::FileBytes("old.txt"), "keep me");
  EXPECT_EQ(file.TakeName("new.txt"), NameTaking::Taken);
  EXPECT_EQ(ScratchFolder::FileBytes("new.txt"), "new\r\n");
  EXPECT_EQ(folder.FileNames(), (std::set<std::string>{"new.txt", "old.txt"}));
}

TEST_F(FileStreamTest, FileInAMissingFolderCannotBeMade) {
  NewTextFile file("missing/file.txt");
  // Made is false when the folder does not exist, and later calls then fail too.
  EXPECT_FALSE(file.Made());
  EXPECT_FALSE(file.WriteLine("x"));
  EXPECT_EQ(file.TakeName("missing/file.txt"), NameTaking::Failed);
}

TEST_F(FileStreamTest, BackslashesSeparateFolders) {
  std::filesystem::create_directory("sub");
  // A backslash in the name is taken as a folder separator, so the file lands in sub.
  NewTextFile file("sub\\file.txt");
  ASSERT_TRUE(file.WriteLine("x"));
  EXPECT_EQ(file.TakeName("sub\\file.txt"), NameTaking::Taken);
  EXPECT_EQ(ScratchFolder::FileBytes("sub/file.txt"), "x\r\n");
}

TEST_F(FileStreamTest, WriteOnAFullDiskIsReported) {
  std::filesystem::create_directory("full");
  // A 4 KiB tmpfs on "full"; the test is skipped where mounting is not allowed.
  const ScopedMount mount = ScopedMount::Tmpfs("full", 0, "size=4k");
  if (!mount.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  NewTextFile file("full/file.txt");
  ASSERT_TRUE(file.Made());
  // 8192 bytes cannot fit in 4 KiB.
  EXPECT_FALSE(file.WriteLine(std::string(8192, 'x')));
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
      // The limit holds only around WriteLine, so naming and reading back afterwards are not held
      // by it.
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
  // Once named, the file refuses further lines and names.
  EXPECT_FALSE(file.WriteLine("late"));
  EXPECT_EQ(file.TakeName("second.txt"), NameTaking::Failed);
  EXPECT_EQ(ScratchFolder::FileBytes("named.txt"), "first\r\n");
  EXPECT_EQ(folder.FileNames(), std::set<std::string>{"named.txt"});
}

// Where the file system has no hard links and cannot rename without
// replacing, where the folder cannot be synced and where /proc is missing,
// the file still takes its name whole, a taken name is still left as it is,
// and nothing else is left.
using NewTextFileInAwkwardPlaceTest = AwkwardPlaceTest;

// Each awkward place first gets a pirate.txt; the file must report AlreadyExists for it, then take
// pirate_2.txt whole.
TEST_P(NewTextFileInAwkwardPlaceTest, TakesTheFirstFreeNameWholeAndLeavesNothingElse) {
  const fs::path folder = place_->Folder();
  WriteFile(folder / "pirate.txt", "there first");
  // The place runs the work under its conditions and hands back the work's text.
  const std::string seen = place_->Run([&] {
    NewTextFile file((folder / "pirate.txt").string());
    if (!file.WriteLine("whole")) return "not written: " + std::to_string(file.Error());
    const NameTaking first = file.TakeName((folder / "pirate.txt").string());
    const NameTaking second = file.TakeName((folder / "pirate_2.txt").string());
    return std::string(first == NameTaking::AlreadyExists ? "taken, " : "not taken, ") +
           (second == NameTaking::Taken ? "named" : "not named: " + std::to_string(file.Error()));
  });
  EXPECT_EQ(seen, "taken, named");
  EXPECT_EQ(FileBytes(folder / "pirate.txt"), "there first");
  EXPECT_EQ(FileBytes(folder / "pirate_2.txt"), "whole\r\n");
  // Exactly two entries: no helper link or hidden name is left in the folder.
  EXPECT_EQ(FolderEntries(folder), (std::vector<fs::path>{folder / "pirate.txt", folder / "pirate_2.txt"}));
}

// One instance per entry of kAwkwardPlaces, each named by PlaceName.
INSTANTIATE_TEST_SUITE_P(Places, NewTextFileInAwkwardPlaceTest, testing::ValuesIn(kAwkwardPlaces),
                         AwkwardPlaceTest::PlaceName);

}  // namespace
