#include "platform/console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stdout_capture.h"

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

TEST(ConsoleTest, InputThatCannotBeReadEndsTheProgramWithTheReason) {
  EXPECT_EXIT(
      {
        if (!std::freopen("/", "r", stdin)) std::_Exit(1);
        platform::ConsoleReadLine("");
        std::_Exit(0);
      },
      testing::ExitedWithCode(255), "^Error reading from standard input: Is a directory\n$");
}

// A program before this one may leave standard input non-blocking: a read
// then finds nothing yet, which is neither the end nor an error.
TEST(ConsoleTest, ANonBlockingInputIsWaitedOn) {
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[0], STDIN_FILENO) < 0) std::_Exit(1);
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        std::thread typist([writeEnd = ends[1]] {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          if (write(writeEnd, "typed\n", 6) != 6) std::_Exit(1);
        });
        const std::string line = platform::ConsoleReadLine("");
        typist.join();
        std::fprintf(stderr, "read '%s'", line.c_str());
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^read 'typed'$");
}

// Locales in 8-bit character sets, built for the test from the system's
// locale sources into a folder of its own, removed with it.
class ConsoleCharacterSetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder;
    built_ = true;
    for (const char* set : {"ISO-8859-1", "ISO-8859-15"}) {
      // localedef ends with status 1 on mere warnings; whether it worked shows in the files.
      const std::string folder = std::filesystem::current_path() / LocaleFolder(set);
      const std::string command = std::string("timeout 60 localedef -i de_DE -f ") + set + " " + folder + " >/dev/null 2>&1";
      (void)std::system(command.c_str());
      built_ = built_ && std::filesystem::exists(folder + "/LC_CTYPE");
    }
  }
  static void TearDownTestSuite() { delete scratch_; }

  // The folder name glibc looks for, with the character set normalized.
  static std::string LocaleFolder(std::string set) {
    std::erase(set, '-');
    for (char& c : set) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "de_DE." + set;
  }

  static inline ScratchFolder* scratch_ = nullptr;
  static inline bool built_ = false;
};

struct CharacterSetCase {
  std::vector<std::pair<const char*, const char*>> environment;
  std::string written;  // for a line and a prompt of kMixedText
};

// The letters of the program's texts, signs some sets lack, a character no
// 8-bit set has and a byte that is no UTF-8.
constexpr const char* kMixedText = "Stra\u00dfe \u00dcber \u20ac \u201ez\u201c \u4e2d \xff!";

TEST_F(ConsoleCharacterSetTest, WritesInTheUsersCharacterSetWhenItIsNeitherUtf8NorAscii) {
  if (!built_) GTEST_SKIP() << "localedef cannot build the de_DE locales here";
  const std::string asGiven = std::string(kMixedText) + "\n" + kMixedText;
  const std::string latin1 = "Stra\xdf" "e \xdc" "ber ? ?z? ? ?!";
  const std::string latin9 = "Stra\xdf" "e \xdc" "ber \xa4 ?z? ? ?!";
  const CharacterSetCase cases[] = {
      {{{"LANG", "de_DE.ISO-8859-1"}}, latin1 + "\n" + latin1},
      {{{"LANG", "de_DE.ISO8859-15"}}, latin9 + "\n" + latin9},
      {{{"LANG", "C.UTF-8"}, {"LC_CTYPE", "de_DE.iso88591"}}, latin1 + "\n" + latin1},
      {{{"LANG", "de_DE.ISO-8859-1"}, {"LC_ALL", "C.UTF-8"}}, asGiven},
      {{{"LANG", "de_DE.ISO-8859-1"}, {"LC_CTYPE", "C"}}, asGiven},
      {{{"LANG", "POSIX"}}, asGiven},
      {{{"LANG", "C.UTF-8"}}, asGiven},
      {{{"LANG", "xx_XX.ISO-8859-1"}}, asGiven},  // not installed
      {{}, asGiven},
  };
  for (const CharacterSetCase& c : cases) {
    std::string name;
    for (const auto& [variable, value] : c.environment) name += std::string(variable) + "=" + value + " ";
    SCOPED_TRACE(name);
    const ChildEnd end = RunInChild([&c] {
      for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(variable);
      setenv("LOCPATH", std::filesystem::current_path().c_str(), 1);
      for (const auto& [variable, value] : c.environment) setenv(variable, value, 1);
      if (!std::freopen("/dev/zero", "r", stdin)) return std::string("no /dev/zero");
      StdoutCapture capture;
      platform::ConsoleWriteLine(kMixedText);
      platform::ConsoleReadLine(kMixedText);
      return capture.Text() + " in the locale " + std::setlocale(LC_ALL, nullptr);
    });
    EXPECT_EQ(end.output, c.written + " in the locale C");
  }
}

}  // namespace
