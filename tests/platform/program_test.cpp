#include "platform/program.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Raise = void (*)();

void StartThisProgram() {
  char name[] = "program_test";
  char* arguments[] = {name, nullptr};
  platform::StartProgram(1, arguments);
}

// Nothing can catch what leaves a noexcept function: it terminates at once.
void RaiseWhereNothingCatches(Raise raise) noexcept { raise(); }

void RaiseInAnotherThread(Raise raise) { std::thread(raise).join(); }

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

}  // namespace
