#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <system_error>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

constexpr int kMostLinksFollowed = 40;  // as many as the system itself follows

std::string SystemError(int error) { return std::generic_category().message(error); }

// The rule the kernel applies when fs.protected_symlinks is set: in a sticky
// folder that everyone may write, a link is followed only when it is the
// user's own or the folder owner's, so that another user's link cannot send
// the save to a file of the user's elsewhere.
std::optional<std::string> RefuseAnotherUsersSharedLink(const std::string& link, const struct stat& linkStatus) {
  struct stat folderStatus;
  if (stat((FolderOf(link) + ".").c_str(), &folderStatus) != 0) return SystemError(errno);
  const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
  if (!shared || linkStatus.st_uid == geteuid() || linkStatus.st_uid == folderStatus.st_uid) return std::nullopt;
  return "the symbolic link " + link + " belongs to another user in a folder that everyone may write; not followed";
}

// Follows the path while it names a symbolic link, itself relative to the link's folder.
std::optional<std::string> FollowLinks(std::string& path) {
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    if (auto refusal = RefuseAnotherUsersSharedLink(path, status)) return refusal;
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) return SystemError(errno);
    if (static_cast<std::size_t>(length) == sizeof link) return SystemError(ENAMETOOLONG);
    const std::string named(link, static_cast<std::size_t>(length));
    path = named.front() == '/' ? named : FolderOf(path) + named;
  }
  return SystemError(ELOOP);
}

// Writes zeros from the old end of the file up to `size`: a file system that
// cannot set space aside takes it so, without a change to an old byte.
int ExtendWithZeros(int descriptor, off_t oldSize, off_t size) {
  static constexpr char kZeros[65536] = {};
  for (off_t offset = oldSize; offset < size;) {
    const auto count = static_cast<std::size_t>(std::min<off_t>(size - offset, sizeof kZeros));
    if (!WriteAll(descriptor, kZeros, count, offset)) return errno;
    offset += static_cast<off_t>(count);
  }
  return 0;
}

// Sets aside the disk space for `size` bytes from the start of the file, so
// that a full disk shows before a byte is written. Where the file system
// cannot do so itself, glibc does it by reading the file and writing a byte
// into each block past its end. A file the user may only write does not allow
// the first (EBADF), FAT through FUSE the second (EPERM, a block away from the
// end): then the space past its end is taken by writing zeros there in order.
// A file that grew in the failed attempt gets its old size back.
std::optional<std::string> Reserve(int descriptor, off_t oldSize, std::size_t size) {
  if (size == 0) return std::nullopt;
  // posix_fallocate gives its error rather than setting errno.
  const bool reserved = RetryOnInterrupt([&] {
    errno = posix_fallocate(descriptor, 0, static_cast<off_t>(size));
    return errno == 0 ? 0 : -1;
  }) == 0;
  int error = reserved ? 0 : errno;
  if (error == EBADF || error == EPERM) error = ExtendWithZeros(descriptor, oldSize, static_cast<off_t>(size));
  if (error == 0) return std::nullopt;
  struct stat status;
  if (fstat(descriptor, &status) == 0 && status.st_size != oldSize) {
    if (ftruncate(descriptor, oldSize) != 0) return SystemError(errno);
  }
  return SystemError(error);
}

std::optional<std::string> WriteFromStart(int descriptor, const ByteChunks& contents) {
  off_t offset = 0;
  const bool written = contents.ForEachChunk([&](std::span<const std::uint8_t> chunk) {
    if (!WriteAll(descriptor, chunk.data(), chunk.size(), offset)) return false;
    offset += static_cast<off_t>(chunk.size());
    return true;
  });
  if (!written) return SystemError(errno);
  return std::nullopt;
}

// Cuts the file to the size given when it is longer; FAT through FUSE refuses
// even a cut to the size a file has.
std::optional<std::string> CutTo(int descriptor, off_t size) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return SystemError(errno);
  if (status.st_size > size && ftruncate(descriptor, size) != 0) return SystemError(errno);
  return std::nullopt;
}

// Reserves the space and writes the contents, leaving the file of their size.
std::optional<std::string> WriteWhole(int descriptor, off_t oldSize, const ByteChunks& contents) {
  if (auto reason = Reserve(descriptor, oldSize, contents.Size())) return reason;
  if (auto reason = WriteFromStart(descriptor, contents)) return reason;
  return CutTo(descriptor, static_cast<off_t>(contents.Size()));
}

// Gives the file at `to` every extended attribute of the file at `from`, the
// access lists among them; false when one cannot be read or set. None is
// lost where the file system has none.
bool CopyExtendedAttributes(int from, int to) {
  const ssize_t listSize = flistxattr(from, nullptr, 0);
  if (listSize < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<std::size_t>(listSize));
  const ssize_t namesSize = flistxattr(from, names.data(), names.size());
  if (namesSize < 0) return false;
  for (std::size_t at = 0; at < static_cast<std::size_t>(namesSize);) {
    const char* name = names.data() + at;
    at += std::char_traits<char>::length(name) + 1;
    const ssize_t valueSize = fgetxattr(from, name, nullptr, 0);
    if (valueSize < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(valueSize));
    const ssize_t read = fgetxattr(from, name, value.data(), value.size());
    if (read < 0 || fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0) != 0) return false;
  }
  return true;
}

// Errors of a rename refused though the file could be written: a file mounted
// on its own, a file system of its own under the name, or another user's file
// in a sticky folder.
bool RenameRefused(int error) { return error == EBUSY || error == EXDEV || error == EPERM; }

// Opens the file to read and write where the user may, so that glibc can set
// space aside on a file system that cannot do so itself; else only to write.
int OpenExisting(const std::string& path) {
  const int flags = O_CLOEXEC | O_NOFOLLOW;
  const int descriptor = RetryOnInterrupt([&] { return open(path.c_str(), flags | O_RDWR); });
  if (descriptor >= 0 || errno != EACCES) return descriptor;
  return RetryOnInterrupt([&] { return open(path.c_str(), flags | O_WRONLY); });
}

}  // namespace

ByteChunks::~ByteChunks() {
  for (const Chunk& chunk : chunks_) std::free(chunk.bytes);
}

bool ByteChunks::Append(const std::uint8_t* bytes, std::size_t count) noexcept {
  while (count > 0) {
    if ((chunks_.empty() || chunks_.back().used == kChunkBytes) && !AddChunk()) return false;
    Chunk& last = chunks_.back();
    const std::size_t taken = std::min(count, kChunkBytes - last.used);
    std::copy_n(bytes, taken, last.bytes + last.used);
    last.used += taken;
    size_ += taken;
    bytes += taken;
    count -= taken;
  }
  return true;
}

// malloc, not operator new: a lack of memory here is the caller's to report,
// whatever the program lets operator new do when memory runs out.
bool ByteChunks::AddChunk() noexcept {
  auto* bytes = static_cast<std::uint8_t*>(std::malloc(kChunkBytes));
  if (bytes) {
    try {
      chunks_.push_back({bytes, 0});
      return true;
    } catch (const std::bad_alloc&) {
      std::free(bytes);
    }
  }
  missingBytes_ = kChunkBytes;
  return false;
}

ReplacementFile::ReplacementFile(std::string path) : target_(std::move(path)) {}

std::optional<std::string> ReplacementFile::Open() {
  if (auto reason = FollowLinks(target_)) return reason;
  struct stat status;
  if (stat(target_.c_str(), &status) != 0) return errno == ENOENT ? std::nullopt : std::optional(SystemError(errno));
  if (S_ISDIR(status.st_mode)) return SystemError(EISDIR);
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  existing_ = FileDescriptor(OpenExisting(target_));
  if (!existing_.valid() || fstat(existing_.get(), &existingStatus_) != 0) return SystemError(errno);
  return std::nullopt;
}

std::optional<std::string> ReplacementFile::Replace(const ByteChunks& contents) {
  const DeferredSignals deferred;
  if (!existing_.valid()) return MakeNew(contents);
  if (existingStatus_.st_nlink == 1) {
    TemporaryFileToMoveOver temporary(target_);
    if (temporary.TakeOwner(existingStatus_.st_uid, existingStatus_.st_gid) &&
        temporary.TakeMode(existingStatus_.st_mode) &&
        CopyExtendedAttributes(existing_.get(), temporary.Descriptor())) {
      if (auto reason = WriteWhole(temporary.Descriptor(), 0, contents)) return reason;
      const int error = temporary.MoveOver(target_);
      if (!RenameRefused(error)) return error == 0 ? std::nullopt : std::optional(SystemError(error));
    }
  }
  return WriteInPlace(contents);
}

std::optional<std::string> ReplacementFile::MakeNew(const ByteChunks& contents) {
  TemporaryFileForNewName temporary(target_);
  if (temporary.Error() != 0) return SystemError(temporary.Error());
  if (auto reason = WriteWhole(temporary.Descriptor(), 0, contents)) return reason;
  const int error = temporary.TakeNewName(target_);
  if (error == EEXIST) return "a file appeared there meanwhile, left as it is";
  if (error != 0) return SystemError(error);
  return std::nullopt;
}

std::optional<std::string> ReplacementFile::WriteInPlace(const ByteChunks& contents) {
  auto reason = WriteWhole(existing_.get(), existingStatus_.st_size, contents);
  if (!reason && fsync(existing_.get()) != 0) reason = SystemError(errno);
  if (!existing_.Close() && !reason) reason = SystemError(errno);
  return reason;
}

}  // namespace platform
