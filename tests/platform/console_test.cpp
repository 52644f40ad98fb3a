#include "platform/console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Points standard output at the descriptor and standard input at an empty
// file, so that a read the program should never reach ends at once.
void UseAsStandardOutput(int descriptor) {
  std::fflush(stdout);
  if (dup2(descriptor, STDOUT_FILENO) < 0 || !std::freopen("/dev/null", "r", stdin)) std::_Exit(1);
}

void WriteToFullDisk() { UseAsStandardOutput(open("/dev/full", O_WRONLY)); }

void WriteToPipeWithoutReader() {
  int ends[2];
  if (pipe(ends) != 0) std::_Exit(1);
  close(ends[0]);
  signal(SIGPIPE, SIG_IGN);
  UseAsStandardOutput(ends[1]);
}

struct FailingOutput {
  const char* name;
  void (*redirect)();
  const char* reason;
};

const FailingOutput kFailingOutputs[] = {
    {"full disk", WriteToFullDisk, "No space left on device"},
    {"pipe without reader", WriteToPipeWithoutReader, "Broken pipe"},
};

struct ConsoleOutput {
  const char* name;
  void (*write)();
};

const ConsoleOutput kConsoleOutputs[] = {
    {"line", [] { platform::ConsoleWriteLine("Willkommen zu \"Zambrolix\""); }},
    {"prompt", [] { platform::ConsoleReadLine(":> "); }},
};

TEST(ConsoleTest, OutputThatCannotBeWrittenEndsTheProgramWithTheReason) {
  for (const FailingOutput& output : kFailingOutputs) {
    for (const ConsoleOutput& console : kConsoleOutputs) {
      SCOPED_TRACE(std::string(console.name) + " to a " + output.name);
      EXPECT_EXIT(
          {
            output.redirect();
            console.write();
            std::_Exit(0);
          },
          testing::ExitedWithCode(255), std::string("^Error writing to standard output: ") + output.reason + "\n$");
    }
  }
}

}  // namespace
