#include "platform/temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {

// What open() with mode 0666 would give: the mode the process's umask leaves.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Errors of a file system, or of a kernel, that has no unnamed files.
bool LacksUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Errors of a file system that cannot rename without replacing.
bool LacksRenameWithoutReplacing(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

TemporaryFile::TemporaryFile(const std::string& target, TemporaryNaming naming) : folder_(FolderOf(target)) {
  if (naming == TemporaryNaming::UnnamedWherePossible) {
    descriptor_ = FileDescriptor(RetryOnInterrupt(
        [&] { return open((folder_ + ".").c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); }));
    if (descriptor_.valid() || !LacksUnnamedFiles(errno)) {
      error_ = descriptor_.valid() ? 0 : errno;
      return;
    }
  }
  path_ = folder_ + ".saving-XXXXXX";
  descriptor_ = FileDescriptor(mkostemp(path_.data(), O_CLOEXEC));
  if (!descriptor_.valid()) {
    error_ = errno;
    path_.clear();
  } else if (!TakeMode(NewFileMode())) {
    error_ = errno;
  }
}

TemporaryFile::~TemporaryFile() {
  descriptor_.Close();
  if (!path_.empty()) unlink(path_.c_str());
}

bool TemporaryFile::TakeOwner(uid_t owner, gid_t group) {
  struct stat status;
  if (!descriptor_.valid() || fstat(descriptor_.get(), &status) != 0) return false;
  return (status.st_uid == owner && status.st_gid == group) || fchown(descriptor_.get(), owner, group) == 0;
}

bool TemporaryFile::TakeMode(mode_t mode) {
  return descriptor_.valid() && fchmod(descriptor_.get(), mode & 07777) == 0;
}

int TemporaryFile::TakeNewName(const std::string& target) {
  if (fsync(descriptor_.get()) != 0) return errno;
  if (path_.empty()) {
    // An unnamed file is linked through its entry in /proc, which needs no privilege.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_.get());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  } else if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    path_.clear();
  } else if (!LacksRenameWithoutReplacing(errno)) {
    return errno;
  } else if (link(path_.c_str(), target.c_str()) != 0) {
    return errno;
  }
  // After a link the hidden name goes; the target holds the file whatever happens to it.
  if (!path_.empty()) unlink(std::exchange(path_, {}).c_str());
  return SyncFolder();
}

int TemporaryFile::MoveOver(const std::string& target) {
  if (fsync(descriptor_.get()) != 0 || rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  return SyncFolder();
}

int TemporaryFile::SyncFolder() const {
  const FileDescriptor folder(
      RetryOnInterrupt([&] { return open((folder_ + ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!folder.valid() || fsync(folder.get()) != 0) return errno;
  return 0;
}

}  // namespace platform
