#include "platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <span>
#include <system_error>
#include <utility>

#include "platform/deferred_signals.h"

namespace platform {
namespace {

constexpr int kMostLinksFollowed = 40;  // as many as the system itself follows

std::string SystemError(int error) { return std::generic_category().message(error); }

// Everything up to and with the last "/": empty for a name in the current folder.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Follows the path while it names a symbolic link, itself relative to the link's folder.
std::optional<std::string> FollowLinks(std::string& path) {
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) return SystemError(errno);
    if (static_cast<std::size_t>(length) == sizeof link) return SystemError(ENAMETOOLONG);
    const std::string named(link, static_cast<std::size_t>(length));
    path = named.front() == '/' ? named : FolderOf(path) + named;
  }
  return SystemError(ELOOP);
}

// What open() with mode 0666 would give: the mode the process's umask leaves.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Sets aside the disk space for `size` bytes from the start of the file, so
// that a full disk shows before a byte is written. A file that grew in the
// failed attempt gets its old size back.
std::optional<std::string> Reserve(int descriptor, off_t oldSize, std::size_t size) {
  if (size == 0) return std::nullopt;
  // posix_fallocate gives its error rather than setting errno.
  const bool reserved = RetryOnInterrupt([&] {
    errno = posix_fallocate(descriptor, 0, static_cast<off_t>(size));
    return errno == 0 ? 0 : -1;
  }) == 0;
  if (reserved) return std::nullopt;
  const int error = errno;
  struct stat status;
  if (fstat(descriptor, &status) == 0 && status.st_size != oldSize) {
    if (ftruncate(descriptor, oldSize) != 0) return SystemError(errno);
  }
  return SystemError(error);
}

std::optional<std::string> WriteFromStart(int descriptor, const ByteChunks& contents) {
  off_t offset = 0;
  int error = 0;
  const bool written = contents.ForEachChunk([&](std::span<const std::uint8_t> chunk) {
    while (!chunk.empty()) {
      const ssize_t count = RetryOnInterrupt([&] { return pwrite(descriptor, chunk.data(), chunk.size(), offset); });
      if (count <= 0) {
        error = count < 0 ? errno : EIO;
        return false;
      }
      chunk = chunk.subspan(static_cast<std::size_t>(count));
      offset += count;
    }
    return true;
  });
  if (!written) return SystemError(error);
  return std::nullopt;
}

// Reserves the space, writes the contents and makes them last: the whole file
// on the disk, of their size.
std::optional<std::string> WriteWhole(int descriptor, off_t oldSize, const ByteChunks& contents) {
  if (auto reason = Reserve(descriptor, oldSize, contents.Size())) return reason;
  if (auto reason = WriteFromStart(descriptor, contents)) return reason;
  if (ftruncate(descriptor, static_cast<off_t>(contents.Size())) != 0 || fsync(descriptor) != 0) {
    return SystemError(errno);
  }
  return std::nullopt;
}

// A hidden file in the target's own folder, so that the rename stays on one
// file system; removed again unless it was moved over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) : path_(FolderOf(target) + ".saving-XXXXXX") {
    descriptor_ = FileDescriptor(mkostemp(path_.data(), O_CLOEXEC));
    if (!descriptor_.valid()) {
      error_ = errno;
      path_.clear();
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    descriptor_.Close();
    if (!path_.empty()) unlink(path_.c_str());
  }

  // errno of its failed creation, 0 once it is made.
  int Error() const { return error_; }

  // Gives it the owner and group given; false when the user may not.
  bool TakeOwner(uid_t owner, gid_t group) {
    struct stat status;
    if (!descriptor_.valid() || fstat(descriptor_.get(), &status) != 0) return false;
    return (status.st_uid == owner && status.st_gid == group) || fchown(descriptor_.get(), owner, group) == 0;
  }

  // After the owner, whose change may clear the set-user and set-group bits.
  bool TakeMode(mode_t mode) { return descriptor_.valid() && fchmod(descriptor_.get(), mode & 07777) == 0; }

  std::optional<std::string> WriteAndMoveOver(const std::string& target, const ByteChunks& contents) {
    if (auto reason = WriteWhole(descriptor_.get(), 0, contents)) return reason;
    if (!descriptor_.Close() || rename(path_.c_str(), target.c_str()) != 0) return SystemError(errno);
    path_.clear();
    return std::nullopt;
  }

 private:
  std::string path_;
  FileDescriptor descriptor_;
  int error_ = 0;
};

}  // namespace

ReplacementFile::ReplacementFile(std::string path) : target_(std::move(path)) {}

std::optional<std::string> ReplacementFile::Open() {
  if (auto reason = FollowLinks(target_)) return reason;
  struct stat status;
  if (stat(target_.c_str(), &status) != 0) return errno == ENOENT ? std::nullopt : std::optional(SystemError(errno));
  if (S_ISDIR(status.st_mode)) return SystemError(EISDIR);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  existing_ = FileDescriptor(RetryOnInterrupt([&] { return open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW); }));
  if (!existing_.valid() || fstat(existing_.get(), &existingStatus_) != 0) return SystemError(errno);
  return std::nullopt;
}

std::optional<std::string> ReplacementFile::Replace(const ByteChunks& contents) {
  const DeferredSignals deferred;
  if (!existing_.valid()) return MakeNew(contents);
  if (existingStatus_.st_nlink == 1) {
    TemporaryFile temporary(target_);
    if (temporary.TakeOwner(existingStatus_.st_uid, existingStatus_.st_gid) &&
        temporary.TakeMode(existingStatus_.st_mode)) {
      return temporary.WriteAndMoveOver(target_, contents);
    }
  }
  return WriteInPlace(contents);
}

std::optional<std::string> ReplacementFile::MakeNew(const ByteChunks& contents) {
  TemporaryFile temporary(target_);
  if (temporary.Error() != 0) return SystemError(temporary.Error());
  if (!temporary.TakeMode(NewFileMode())) return SystemError(errno);
  return temporary.WriteAndMoveOver(target_, contents);
}

std::optional<std::string> ReplacementFile::WriteInPlace(const ByteChunks& contents) {
  auto reason = WriteWhole(existing_.get(), existingStatus_.st_size, contents);
  if (!existing_.Close() && !reason) reason = SystemError(errno);
  return reason;
}

}  // namespace platform
