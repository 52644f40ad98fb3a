#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// The processor time that every thread of this process but the calling one
// has spent so far, by thread id, as the scheduler counts it (to the
// nanosecond, unlike the clock ticks of a thread's stat).
inline std::map<int, std::chrono::nanoseconds> OtherThreadsProcessorTime() {
  const auto self = static_cast<int>(syscall(SYS_gettid));
  std::map<int, std::chrono::nanoseconds> times;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const int id = std::stoi(task.path().filename().string());
    std::ifstream schedstat(task.path() / "schedstat");
    std::int64_t nanoseconds = 0;
    if (id != self && schedstat >> nanoseconds) times[id] = std::chrono::nanoseconds(nanoseconds);
  }
  return times;
}
