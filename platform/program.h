#pragma once

#include <string>
#include <string_view>
#include <vector>

// Process start-up and end, shared by both programs.
namespace platform {

// Holds each closed standard descriptor with /dev/null (the program's own use
// of it still fails), ignores SIGXFSZ (a write beyond the file-size limit fails
// with EFBIG), records the command-line arguments, makes the program's folder
// the current directory and sets the application title to its default, the
// program's file name. A folder whose path is too long for chdir is entered
// one component at a time. One that cannot be entered at all is named on
// standard error with the reason, and the current directory becomes a removed
// folder instead, in which no file can be made: a file saved under a bare name
// then fails rather than land in the caller's folder (and when not even that
// can be had, the program ends as by RaiseRuntimeError). From then on a failed allocation that nothing handles
// ends the process with "out of memory" on standard error and exit status 255.
// Call once, first.
void StartProgram(int argc, char** argv);

// The command-line arguments in order; element 0 is the program's own path.
const std::vector<std::string>& ProgramArguments();

// The application title, used as the caption of the program's windows.
std::string& ProgramTitle();

// Ends the process with exit status 0 after flushing every stream.
[[noreturn]] void ExitProgram();

// Ends the process for an error nothing handles: the message and a line end go
// to standard error, and the exit status is 255.
[[noreturn]] void RaiseRuntimeError(std::string_view message);

}  // namespace platform
