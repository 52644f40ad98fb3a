#pragma once

#include <string>
#include <string_view>

// Line-oriented console on standard output and input, UTF-8 with LF line ends.
namespace platform {

// Writes text and a line end, then flushes.
void ConsoleWriteLine(std::string_view text);

// Writes the prompt without a line end, flushes, and reads one line. A line
// ends at LF or at a NUL byte; every CR is dropped. When standard input ends
// before a line end, even midway through a line, this raises the stream-read
// error and does not return.
std::string ConsoleReadLine(std::string_view prompt);

}  // namespace platform
