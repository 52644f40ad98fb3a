#include "platform/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/program.h"

namespace platform {
namespace {

// A reader that has gone or a full disk ends the program, as for any
// standard tool: nothing after it would be seen.
[[noreturn]] void RaiseWriteError() {
  RaiseRuntimeError(std::string("Error writing to standard output: ") + std::strerror(errno));
}

void Put(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) RaiseWriteError();
}

void Flush() {
  if (std::fflush(stdout) != 0) RaiseWriteError();
}

std::string ReadLine() {
  std::string line;
  for (int c = std::getchar(); c != '\n' && c != '\0'; c = std::getchar()) {
    if (c == EOF) RaiseRuntimeError("Error reading from stream");
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace

void ConsoleWriteLine(std::string_view text) {
  Put(text);
  Put("\n");
  Flush();
}

std::string ConsoleReadLine(std::string_view prompt) {
  Put(prompt);
  Flush();
  try {
    return ReadLine();
  } catch (const std::bad_alloc&) {
    // The unfinished line is freed by now; the message needs no memory of its own.
    RaiseRuntimeError("Error reading from stream: the input line does not fit in memory");
  }
}

}  // namespace platform
