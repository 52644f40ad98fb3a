#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

// Runs work in a forked copy of the test process, for work that changes what a
// process cannot take back (its user, its memory limit) or that a signal ends.
struct ChildEnd {
  int status;          // as waitpid gives it
  std::string output;  // what the work gave, when it returned
};

inline ChildEnd RunInChild(const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    close(channel[0]);
    int status = 0;
    try {
      const std::string output = work();
      for (std::size_t at = 0; at < output.size();) {
        const ssize_t written = write(channel[1], output.data() + at, output.size() - at);
        if (written <= 0) _exit(3);
        at += static_cast<std::size_t>(written);
      }
    } catch (...) {
      status = 2;
    }
    _exit(status);
  }
  close(channel[1]);
  ChildEnd end{0, {}};
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(channel[0], buffer, sizeof buffer);
    if (count > 0) {
      end.output.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(channel[0]);
  waitpid(child, &end.status, 0);
  return end;
}
