#pragma once

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

// Sends the signal to this process as soon as anything in the folder is made
// or written: while a file there is being written.
inline void SignalOnFirstChange(const std::filesystem::path& folder, int signal) {
  const int events = inotify_init1(IN_CLOEXEC);
  if (events < 0 || inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MODIFY) < 0) {
    throw std::runtime_error("cannot watch the folder");
  }
  std::thread([events, signal] {
    char event[4096];
    if (read(events, event, sizeof event) > 0) kill(getpid(), signal);
  }).detach();
}
