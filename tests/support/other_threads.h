#pragma once

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

// The ids of every thread of this process but the calling one.
inline std::vector<int> OtherThreadIds() {
  const auto self = static_cast<int>(syscall(SYS_gettid));
  std::vector<int> ids;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const int id = std::stoi(task.path().filename().string());
    if (id != self) ids.push_back(id);
  }
  return ids;
}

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
  std::map<int, std::chrono::nanoseconds> times;
  for (const int id : OtherThreadIds()) {
    const clockid_t clock = static_cast<clockid_t>(~static_cast<unsigned>(id) << 3) | kOneThreadsSchedulerTime;
    timespec spent{};
    if (clock_gettime(clock, &spent) == 0) {  // fails for a thread that has ended
      times[id] = std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
    }
  }
  return times;
}

// Whether the thread of this process sleeps in the kernel: its state in its
// stat file is S. A thread that has ended spends no time either.
inline bool ThreadAsleep(int id) {
  std::ifstream file("/proc/self/task/" + std::to_string(id) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return true;
  // The state follows the thread's name, which is in parentheses and may hold any character.
  const auto nameEnd = stat.rfind(')');
  return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") S") == 0;
}

// Waits until every thread but the calling one sleeps in the kernel, but no
// longer than bound; tells whether they all did.
inline bool AwaitOtherThreadsAsleep(std::chrono::milliseconds bound) {
  const auto giveUp = std::chrono::steady_clock::now() + bound;
  for (;;) {
    const std::vector<int> ids = OtherThreadIds();
    if (std::all_of(ids.begin(), ids.end(), ThreadAsleep)) return true;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
