/*
 * Tests platform::FileDescriptor, an owner of one open descriptor. It closes the descriptor when
 * destroyed, hands it over on move, gives it up through release, and closes at most once through
 * Close. It also tests platform::RetryOnInterrupt, which repeats a call while it fails with EINTR.
 * A descriptor counts as open while fcntl can read its flags.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

using platform::FileDescriptor;

// On a closed number fcntl fails, so this is false after a close.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1; }

int OpenNull() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

TEST(FileDescriptorTest, ClosesWhatItHoldsWhenItGoes) {
  int number;
  {
    const FileDescriptor descriptor(OpenNull());
    number = descriptor.get();
    ASSERT_TRUE(IsOpen(number));
  }
  EXPECT_FALSE(IsOpen(number));
}

TEST(FileDescriptorTest, ReleaseGivesItUpOpen) {
  FileDescriptor descriptor(OpenNull());
  const int number = descriptor.release();
  EXPECT_FALSE(descriptor.valid());
  // Close on an empty holder reports success and touches nothing, so number stays open.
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
  third = std::move(second);
  EXPECT_EQ(third.get(), firstNumber);
  EXPECT_TRUE(IsOpen(firstNumber));
  EXPECT_TRUE(thirdNumber == firstNumber || !IsOpen(thirdNumber)) << "the descriptor it held is still open";
}

TEST(FileDescriptorTest, CloseReportsAFailureOnceAndNeverClosesTwice) {
  FileDescriptor descriptor(OpenNull());
  close(descriptor.get());  // gone behind its back: its close now fails
  EXPECT_FALSE(descriptor.Close());
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(descriptor.valid());
  // The failed Close still emptied the holder, so this one has nothing to close and succeeds.
  EXPECT_TRUE(descriptor.Close());
}

TEST(RetryOnInterruptTest, CallsAgainOnlyWhileTheCallIsInterrupted) {
  struct Case {
    int interruptions;
    int failure;  // errno of the last call, 0 when it succeeds
    int calls;
  };
  // Case{2, EIO, 3}: two EINTR failures are retried, the third call fails with EIO and its -1 is
  // returned without another try.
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

}  // namespace
