#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/text.h"

namespace platform {
namespace {

// Set by whichever thread a signal reaches: lock-free, so safe in a handler.
std::array<std::atomic<bool>, NSIG> noted;
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteSignal(int signal) { noted[static_cast<std::size_t>(signal)] = true; }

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

std::string UnixPath(const std::string& path) { return ReplaceAll(path, "\\", "/"); }

}  // namespace

bool FileDescriptor::Close() {
  if (descriptor_ < 0) return true;
  return close(release()) == 0;
}

bool WriteAll(int descriptor, const void* bytes, std::size_t count, std::optional<off_t> offset) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = RetryOnInterrupt(
        [&] { return offset ? pwrite(descriptor, next, count, *offset) : write(descriptor, next, count); });
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    next += written;
    count -= static_cast<std::size_t>(written);
    if (offset) *offset += written;
  }
  return true;
}

DeferredSignals::DeferredSignals() {
  struct sigaction noting = {};
  noting.sa_handler = NoteSignal;
  noting.sa_flags = SA_RESTART;  // a write or a wait goes on where it was
  sigemptyset(&noting.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    noted[static_cast<std::size_t>(kSignals[i])] = false;
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // An ignored signal stays ignored, so it is never noted nor raised again.
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &noting, nullptr);
  }
}

DeferredSignals::~DeferredSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  for (const int signal : kSignals) {
    if (noted[static_cast<std::size_t>(signal)]) raise(signal);
  }
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

TemporaryFile::TemporaryFile(const std::string& target, bool unnamedWherePossible) : folder_(FolderOf(target)) {
  if (unnamedWherePossible) {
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

int TemporaryFile::SyncFolder() const {
  const FileDescriptor folder(
      RetryOnInterrupt([&] { return open((folder_ + ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!folder.valid() || fsync(folder.get()) != 0) return errno;
  return 0;
}

int TemporaryFileForNewName::TakeNewName(const std::string& target) {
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

int TemporaryFileToMoveOver::MoveOver(const std::string& target) {
  if (fsync(descriptor_.get()) != 0 || rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  return SyncFolder();
}

NewTextFile::NewTextFile(const std::string& besidePath) : file_(UnixPath(besidePath)) {}

bool NewTextFile::WriteLine(std::string_view text) { return Write(text) && Write("\r\n"); }

bool NewTextFile::Write(std::string_view bytes) {
  return Made() && !named_ && WriteAll(file_.Descriptor(), bytes.data(), bytes.size());
}

NameTaking NewTextFile::TakeName(const std::string& path) {
  if (!Made() || named_) return NameTaking::Failed;
  const int error = file_.TakeNewName(UnixPath(path));
  named_ = error == 0;
  if (named_) return NameTaking::Taken;
  return error == EEXIST ? NameTaking::AlreadyExists : NameTaking::Failed;
}

}  // namespace platform
