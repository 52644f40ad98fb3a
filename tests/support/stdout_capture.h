#pragma once

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

// Collects what is written to standard output while the object lives, through
// a pipe so that no file size limit applies. Meant for the few lines a console
// message takes: the pipe's buffer must hold all of them.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    readEnd_ = ends[0];
    savedStdout_ = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    close(ends[1]);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  ~StdoutCapture() {
    Restore();
    close(readEnd_);
  }

  // Ends the capture and returns everything written meanwhile.
  std::string Text() {
    Restore();
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(readEnd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

 private:
  void Restore() {
    if (savedStdout_ < 0) return;
    std::fflush(stdout);
    dup2(savedStdout_, STDOUT_FILENO);
    close(savedStdout_);
    savedStdout_ = -1;
  }

  int readEnd_ = -1;
  int savedStdout_ = -1;
};
