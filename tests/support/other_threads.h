#pragma once

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

// The processor time that every thread of this process but the calling one
// has spent so far, by thread id, to the nanosecond. It is read from each
// thread's processor clock, which counts the time slice a thread is running in
// up to the moment of reading; a thread's schedstat lags by up to a scheduler
// tick while the thread runs, and so would charge step work to a later reading.
inline std::map<int, std::chrono::nanoseconds> OtherThreadsProcessorTime() {
  // Linux names a thread's processor clock by its id: the id inverted and
  // shifted by three, with the bits for "one thread" (4) and "scheduler
  // time" (2) below it.
  constexpr clockid_t kOneThreadsSchedulerTime = 4 | 2;
  const auto self = static_cast<int>(syscall(SYS_gettid));
  std::map<int, std::chrono::nanoseconds> times;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const int id = std::stoi(task.path().filename().string());
    const clockid_t clock = static_cast<clockid_t>(~static_cast<unsigned>(id) << 3) | kOneThreadsSchedulerTime;
    timespec spent{};
    if (id != self && clock_gettime(clock, &spent) == 0) {  // fails for a thread that has ended
      times[id] = std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    }
  }
  return times;
}
