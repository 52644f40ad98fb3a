#include "program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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

}  // namespace

void StartProgram(int argc, char** argv) {
  ProgramRecord& record = Record();
  record.arguments.assign(argv, argv + argc);
  const auto executable = ExecutablePath(argc > 0 ? argv[0] : nullptr);
  record.title = executable.filename().generic_string();
  std::string folder = executable.parent_path().generic_string();
  if (folder.empty()) folder = "/";
  if (chdir(folder.c_str()) != 0) std::perror(("cannot change to the program's folder " + folder).c_str());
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
