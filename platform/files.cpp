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

// Errors of a file system without hard links (FAT and exFAT give EPERM).
bool LacksHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Errors of a file system that stores no modes or owners (FAT gives ENOSYS;
// exFAT EPERM, as every file seems to be the mounting user's).
bool NotStored(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// Whether the unnamed file can be named through its entry in /proc: without
// /proc, or with something else mounted there, it could never be named, and
// what was written to it would be lost.
bool NameableThroughProc(int descriptor, const std::string& self) {
  struct stat entry;
  struct stat file;
  return stat(self.c_str(), &entry) == 0 && fstat(descriptor, &file) == 0 && entry.st_dev == file.st_dev &&
         entry.st_ino == file.st_ino;
}

std::string ProcEntry(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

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
  if (!unnamedWherePossible || !MakeUnnamed()) MakeHidden();
}

// True when it is made, or failed for a reason a named file would fail for too.
bool TemporaryFile::MakeUnnamed() {
  descriptor_ = FileDescriptor(
      RetryOnInterrupt([&] { return open((folder_ + ".").c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); }));
  if (!descriptor_.valid()) {
    if (LacksUnnamedFiles(errno)) return false;
    error_ = errno;
    return true;
  }
  if (NameableThroughProc(descriptor_.get(), ProcEntry(descriptor_.get()))) return true;
  descriptor_.Close();
  return false;
}

void TemporaryFile::MakeHidden() {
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
  if ((status.st_uid == owner && status.st_gid == group) || fchown(descriptor_.get(), owner, group) == 0) return true;
  return errno == ENOSYS || errno == EOPNOTSUPP;  // EPERM: another user's file, whose owner must stay
}

bool TemporaryFile::TakeMode(mode_t mode) {
  return descriptor_.valid() && (fchmod(descriptor_.get(), mode & 07777) == 0 || NotStored(errno));
}

void TemporaryFile::SyncName() const {
  const FileDescriptor folder(
      RetryOnInterrupt([&] { return open((folder_ + ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  // On a journalling file system the file's sync also commits its new name.
  fsync(folder.valid() ? folder.get() : descriptor_.get());
}

int TemporaryFileForNewName::TakeNewName(const std::string& target) {
  if (!synced_) {
    if (fsync(descriptor_.get()) != 0) return errno;
    synced_ = true;
  }
  const int error = path_.empty() ? LinkUnnamed(target) : NameHidden(target);
  if (error == 0) SyncName();
  return error;
}

// Through its entry in /proc, which needs no privilege.
int TemporaryFileForNewName::LinkUnnamed(const std::string& target) {
  const std::string self = ProcEntry(descriptor_.get());
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int TemporaryFileForNewName::NameHidden(const std::string& target) {
  if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    path_.clear();
    return 0;
  }
  // A taken name gives EEXIST here even where the file system cannot do the rename.
  if (!LacksRenameWithoutReplacing(errno)) return errno;
  if (link(path_.c_str(), target.c_str()) == 0) {
    // The hidden name goes; the target holds the file whatever happens to it.
    unlink(std::exchange(path_, {}).c_str());
    return 0;
  }
  return LacksHardLinks(errno) ? ClaimAndRename(target) : errno;
}

int TemporaryFileForNewName::ClaimAndRename(const std::string& target) {
  const FileDescriptor claim(
      RetryOnInterrupt([&] { return open(target.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666); }));
  if (!claim.valid()) return errno;
  if (rename(path_.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(target.c_str());
    return error;
  }
  path_.clear();
  return 0;
}

int TemporaryFileToMoveOver::MoveOver(const std::string& target) {
  if (fsync(descriptor_.get()) != 0 || rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  SyncName();
  return 0;
}

NewTextFile::NewTextFile(const std::string& besidePath) : file_(UnixPath(besidePath)), error_(file_.Error()) {}

bool NewTextFile::WriteLine(std::string_view text) { return Write(text) && Write("\r\n"); }

bool NewTextFile::Write(std::string_view bytes) {
  if (!Made() || named_) return false;
  if (WriteAll(file_.Descriptor(), bytes.data(), bytes.size())) return true;
  if (error_ == 0) error_ = errno;
  return false;
}

NameTaking NewTextFile::TakeName(const std::string& path) {
  if (!Made() || named_) return NameTaking::Failed;
  const int error = file_.TakeNewName(UnixPath(path));
  named_ = error == 0;
  if (named_) return NameTaking::Taken;
  if (error == EEXIST) return NameTaking::AlreadyExists;
  if (error_ == 0) error_ = error;
  return NameTaking::Failed;
}

}  // namespace platform
