#include "platform/program.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/files.h"

namespace platform {
namespace {

struct ProgramRecord {
  std::vector<std::string> arguments;
  std::string title;
};

ProgramRecord& Record() {
  static ProgramRecord record;
  return record;
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) path = std::filesystem::absolute(argv0 ? argv0 : "", error);
  return path;
}

// What cannot be written is lost: there is nowhere else to say it.
void WriteToStandardError(std::string_view text) { WriteAll(STDERR_FILENO, text.data(), text.size()); }

std::terminate_handler previousTerminateHandler = nullptr;

// An allocation that failed where nothing handles it (in any thread) ends the
// program with a message and status 255 rather than an abort. The stack is
// not unwound and other threads may hold stdio's locks, so this allocates
// nothing, writes with write(2) and leaves with _exit. Any other reason to
// terminate goes on to the handler that was there before.
void EndOnUnhandledAllocationFailure() {
  if (std::current_exception()) {
    try {
      throw;
    } catch (const std::bad_alloc& failure) {
      WriteToStandardError("out of memory (");
      WriteToStandardError(failure.what());
      WriteToStandardError(")\n");
      _exit(255);
    } catch (...) {
    }
  }
  previousTerminateHandler();
}

// A standard descriptor that the program was started without would go to the
// next file opened, such as the X connection, and an error message into it.
// Each is held by /dev/null, opened the wrong way round so that the program's
// own reads and writes on it still fail with "Bad file descriptor", and closed
// on exec so that a child starts as this program did. Opening takes the lowest
// free descriptor, which, with the lower ones held, is the one being filled.
void HoldClosedStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int refusingMode = descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY;
    open("/dev/null", refusingMode | O_CLOEXEC);
  }
}

// Enters the folder; where its path is too long for chdir (over 4,096 bytes)
// it is entered one component at a time, each one short enough. Gives 0, else
// the errno of why it cannot be entered.
int EnterFolder(const std::string& path) {
  if (chdir(path.c_str()) == 0) return 0;
  if (errno != ENAMETOOLONG) return errno;
  FileDescriptor folder(open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errno;
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) {
      const int component = openat(folder.get(), path.substr(start, end - start).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (component < 0) return errno;
      folder = FileDescriptor(component);
    }
    start = end + 1;
  }
  return fchdir(folder.get()) == 0 ? 0 : errno;
}

// Makes the current directory a folder in which no file can be made: one of
// its own, removed once entered. A file then saved under a bare name fails,
// as the program's folder would have it, instead of landing in the caller's.
// False with errno set when there is no such folder to be had.
bool EnterRemovedFolder() {
  std::error_code error;
  std::string folder = (std::filesystem::temp_directory_path(error) / "unreachable-XXXXXX").string();
  if (error || mkdtemp(folder.data()) == nullptr) return false;
  const bool entered = chdir(folder.c_str()) == 0;
  const int enterError = errno;
  rmdir(folder.c_str());
  errno = enterError;
  return entered;
}

// Where the program's folder cannot be entered, no file may go elsewhere.
void EnterProgramFolder(const std::string& folder) {
  const int error = EnterFolder(folder);
  if (error == 0) return;
  const std::string message = "cannot change to the program's folder " + folder + ": " + std::strerror(error);
  if (!EnterRemovedFolder()) RaiseRuntimeError(message + "; nor to a folder where no file can be made: " + std::strerror(errno));
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

void StartProgram(int argc, char** argv) {
  HoldClosedStandardDescriptors();
  // A write beyond the file-size limit then fails with EFBIG, and the program
  // reports it as any failed write, instead of being killed halfway.
  signal(SIGXFSZ, SIG_IGN);
  previousTerminateHandler = std::set_terminate(EndOnUnhandledAllocationFailure);
  ProgramRecord& record = Record();
  record.arguments.assign(argv, argv + argc);
  const auto executable = ExecutablePath(argc > 0 ? argv[0] : nullptr);
  record.title = executable.filename().generic_string();
  std::string folder = executable.parent_path().generic_string();
  if (folder.empty()) folder = "/";
  EnterProgramFolder(folder);
}

const std::vector<std::string>& ProgramArguments() { return Record().arguments; }

std::string& ProgramTitle() { return Record().title; }

void ExitProgram() { std::exit(0); }

void RaiseRuntimeError(std::string_view message) {
  std::fflush(stdout);
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
  std::exit(255);
}

}  // namespace platform
