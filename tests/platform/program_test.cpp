/*
 * Death tests and child-process tests here check what platform::StartProgram sets up for the rest
 * of the process. Each case starts the program inside a child, through EXPECT_EXIT or RunInChild,
 * so whatever it installs never reaches the test runner itself. Two tests throw exceptions that
 * nothing catches, once in the main thread and once in another thread. An allocation failure must
 * then end with a one-line message and status 255, while any other exception still aborts. The
 * other tests close standard descriptors or lower the file size limit before the start, then look
 * at what the program meets afterwards.
 */
#include "platform/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using Raise = void (*)();

// Calls StartProgram the way main would, with a count of 1 and a null-terminated argument list.
// The name is a writable char array because the list holds char pointers.
void StartThisProgram() {
  char name[] = "program_test";
  char* arguments[] = {name, nullptr};
  platform::StartProgram(1, arguments);
}

// Nothing can catch what leaves a noexcept function: it terminates at once.
void RaiseWhereNothingCatches(Raise raise) noexcept { raise(); }

// An exception leaving a std::thread's function calls std::terminate, so this place leaves the
// exception unhandled too; join is never reached.
void RaiseInAnotherThread(Raise raise) { std::thread(raise).join(); }

// Every unhandled-exception test loops over both entries, so each failure is tried in both places.
const struct {
  const char* name;
  void (*fail)(Raise);
} kUnhandledPlaces[] = {
    {"main thread", RaiseWhereNothingCatches},
    {"another thread", RaiseInAnotherThread},
};

TEST(ProgramTest, AnAllocationFailureThatNothingHandlesEndsWithAMessageAndStatus255) {
  const struct {
    const char* name;
    Raise raise;
  } failures[] = {
      {"std::bad_alloc", [] { throw std::bad_alloc(); }},
      {"std::bad_array_new_length", [] { throw std::bad_array_new_length(); }},
  };
  // Two places times two exceptions gives four death-test children. The anchored pattern requires
  // stderr to be exactly the one line "out of memory (name)".
  for (const auto& place : kUnhandledPlaces) {
    for (const auto& [name, raise] : failures) {
      SCOPED_TRACE(std::string(name) + " in the " + place.name);
      EXPECT_EXIT(
          {
            StartThisProgram();
            place.fail(raise);
          },
          testing::ExitedWithCode(255), std::string("^out of memory \\(") + name + "\\)\n$");
    }
  }
}

// Only the exception's text has to appear somewhere in stderr. The ending must still be SIGABRT,
// the default for an uncaught exception.
TEST(ProgramTest, AnyOtherExceptionThatNothingHandlesStillAborts) {
  for (const auto& place : kUnhandledPlaces) {
    SCOPED_TRACE(place.name);
    EXPECT_EXIT(
        {
          StartThisProgram();
          place.fail([] { throw std::runtime_error("not about memory"); });
        },
        testing::KilledBySignal(SIGABRT), "not about memory");
  }
}

// What standard descriptor `descriptor` is, and what the program's own use of
// it (a read of input, a write of output) meets.
std::string DescribeStandardDescriptor(int descriptor) {
  struct stat held, null;
  // fstat fails only when nothing holds the number, which is reported as "closed".
  if (fstat(descriptor, &held) != 0) return "closed";
  if (stat("/dev/null", &null) != 0) return "no /dev/null";
  // Matches /dev/null by device number on a character device, so any open of it counts, whatever
  // the inode.
  const bool isNull = S_ISCHR(held.st_mode) && held.st_rdev == null.st_rdev;
  char byte = 'x';
  // Reads descriptor 0 and writes descriptors 1 and 2, the same use the program itself makes of
  // each.
  const ssize_t used = descriptor == STDIN_FILENO ? read(descriptor, &byte, 1) : write(descriptor, &byte, 1);
  return std::string(isNull ? "/dev/null" : "another file") + ", " + (used < 0 ? std::strerror(errno) : "used");
}

// Started without them, the program keeps its standard descriptors from the
// files it opens (such as the X connection), and still cannot use them.
TEST(ProgramTest, AClosedStandardDescriptorIsHeldByDevNullAndStillRefusesTheProgramsOwnUse) {
  // Each descriptor is closed alone, and then in sets of two and three.
  const std::vector<std::vector<int>> closedSets = {{0}, {1}, {2}, {0, 2}, {0, 1, 2}};
  for (const auto& closed : closedSets) {
    std::string expected;
    // For {0, 2} the expected text is "0: /dev/null, Bad file descriptor\n2: /dev/null, Bad file
    // descriptor\n".
    for (const int descriptor : closed) expected += std::to_string(descriptor) + ": /dev/null, Bad file descriptor\n";
    SCOPED_TRACE(expected);
    const ChildEnd end = RunInChild([&closed] {
      for (const int descriptor : closed) close(descriptor);
      StartThisProgram();
      // open takes the lowest free number. If a standard slot were still free it would land there,
      // and the note added below would make the output differ.
      const int opened = open("/dev/zero", O_RDONLY | O_CLOEXEC);
      std::string facts;
      for (const int descriptor : closed) {
        facts += std::to_string(descriptor) + ": " + DescribeStandardDescriptor(descriptor) + "\n";
      }
      if (opened <= STDERR_FILENO) facts += "a file opened later took descriptor " + std::to_string(opened) + "\n";
      close(opened);
      return facts;
    });
    EXPECT_EQ(end.output, expected);
  }
}

TEST(ProgramTest, AWriteBeyondTheFileSizeLimitFailsWithAnErrorInsteadOfEndingTheProgram) {
  const ScratchFolder folder;
  const std::string file = std::filesystem::current_path() / "limited";
  const ChildEnd end = RunInChild([&file] {
    // The default SIGXFSZ action kills the process. Resetting it first means that only
    // StartProgram can turn the oversized write into an error.
    std::signal(SIGXFSZ, SIG_DFL);
    // Soft limit of 10 bytes; the hard limit stays unlimited.
    const rlimit limit = {10, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("cannot set the file size limit");
    StartThisProgram();
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const std::string bytes(20, 'x');
    // The 20-byte write is cut to the 10 bytes the limit allows. The second write starts at offset
    // 10, so not one byte fits and it fails with EFBIG.
    const ssize_t first = write(descriptor, bytes.data(), bytes.size());
    const ssize_t second = write(descriptor, bytes.data(), bytes.size());
    const int error = errno;
    close(descriptor);
    return std::to_string(first) + " bytes, then " + (second < 0 ? std::strerror(error) : "more");
  });
  // The child must have returned normally, not been killed by SIGXFSZ.
  EXPECT_TRUE(WIFEXITED(end.status)) << "wait status " << end.status;
  EXPECT_EQ(end.output, "10 bytes, then " + std::string(std::strerror(EFBIG)));
}

}  // namespace
