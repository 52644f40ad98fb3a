#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace platform {
namespace {

std::string LastSystemError() { return std::generic_category().message(errno); }

// A hidden name in the path's own folder, so the final rename stays on one file system.
std::string TemporaryTemplate(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1) + ".saving-XXXXXX";
}

// What open() with mode 0666 would give: the mode the process's umask leaves.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string path) : path_(std::move(path)) {}

ReplacementFile::~ReplacementFile() {
  if (stream_) std::fclose(stream_);
  if (!committed_ && !temporaryPath_.empty()) unlink(temporaryPath_.c_str());
}

std::optional<std::string> ReplacementFile::Open() {
  std::string name = TemporaryTemplate(path_);
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return LastSystemError();
  temporaryPath_ = std::move(name);
  stream_ = fdopen(descriptor, "wb");
  if (!stream_) {
    const std::string reason = LastSystemError();
    close(descriptor);
    return reason;
  }
  return std::nullopt;
}

std::optional<std::string> ReplacementFile::Commit() {
  if (std::fflush(stream_) != 0) return LastSystemError();
  if (std::ferror(stream_)) return "a write to the file failed";
  const int descriptor = fileno(stream_);
  if (fchmod(descriptor, NewFileMode()) != 0 || fsync(descriptor) != 0) return LastSystemError();
  const int closed = std::fclose(stream_);
  stream_ = nullptr;
  if (closed != 0) return LastSystemError();
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) return LastSystemError();
  committed_ = true;
  return std::nullopt;
}

}  // namespace platform
