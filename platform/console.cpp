#include "console.h"

#include <cstdio>

#include "program.h"

namespace platform {

void ConsoleWriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string ConsoleReadLine(std::string_view prompt) {
  std::fwrite(prompt.data(), 1, prompt.size(), stdout);
  std::fflush(stdout);
  std::string line;
  for (int c = std::getchar(); c != '\n' && c != '\0'; c = std::getchar()) {
    if (c == EOF) RaiseRuntimeError("Error reading from stream");
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace platform
