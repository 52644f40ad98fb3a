/*
 * Checks, in child processes, that a platform::DeferredSignals object holds back a signal raised
 * while it lives and delivers it once the object is gone. The held signal must meet the handling
 * set before the object was made. It also checks that an ignored signal neither ends the process
 * nor stops being SIG_IGN while deferred. Each child's returned text is what the test compares.
 */
#include "platform/deferred_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>

#include "tests/support/child_process.h"

namespace {

// Counts handler calls from inside the handler, hence atomic; each child must end with exactly
// one.
std::atomic<int> handled{0};

void CountSignal(int) { ++handled; }

TEST(DeferredSignalsTest, ASignalWaitsUntilTheObjectGoesAndThenMeetsTheHandlingBefore) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildEnd end = RunInChild([signal] {
      std::signal(signal, CountSignal);
      {
        const platform::DeferredSignals deferred;
        // Raised at itself while deferred, so the handler must not have run by the next line.
        kill(getpid(), signal);
        if (handled != 0) return std::string("handled while deferred");
      }
      // By here the object's destructor has let the held signal through to CountSignal.
      return "handled " + std::to_string(handled) + " times afterwards";
    });
    EXPECT_EQ(end.output, "handled 1 times afterwards");
  }
}

TEST(DeferredSignalsTest, AnIgnoredSignalStaysIgnored) {
  const ChildEnd end = RunInChild([] {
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
  for (const int signal : {SIGHUP, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildEnd end = RunInChild([signal] {
      std::signal(signal, SIG_IGN);
      const platform::DeferredSignals deferred;
      struct sigaction handling = {};
      sigaction(signal, nullptr, &handling);
      return std::string(handling.sa_handler == SIG_IGN ? "ignored" : "caught");
    });
    EXPECT_EQ(end.output, "ignored");
  }
}

}  // namespace
