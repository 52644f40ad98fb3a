#pragma once

#include <string>
#include <string_view>

// Line-oriented console on standard output and input, with LF line ends. The
// texts given are UTF-8 and are written so, unless the user's LC_CTYPE names
// another character set than UTF-8 and ASCII: then they are written in that
// set, each character it lacks as "?". Input is taken as it comes.
namespace platform {

// Writes text and a line end, then flushes. When standard output cannot take
// them, this raises a runtime error naming the reason and does not return.
void ConsoleWriteLine(std::string_view text);

// Writes the prompt without a line end, flushes, and reads one line. A line
// ends at LF or at a NUL byte; every CR is dropped. When standard input ends
// before a line end, even midway through a line, or was closed at the start,
// this raises the stream-read error and does not return; when it cannot be read, a runtime error naming
// the reason. A standard input that is non-blocking is waited on. A line too
// long to hold in memory raises a runtime error that says so, and a prompt
// that cannot be written one as in ConsoleWriteLine.
std::string ConsoleReadLine(std::string_view prompt);

}  // namespace platform
