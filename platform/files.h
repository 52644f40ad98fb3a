#pragma once

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Files at the level of the system: the one owner of an open descriptor, the
// one retry of an interrupted call and the one write-everything loop; the
// signals held back while a file must not be cut off halfway; files written
// out of sight that take their name only once whole; and new text files
// written line by line on top of them.
namespace platform {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      descriptor_ = other.release();
    }
    return *this;
  }
  ~FileDescriptor() { Close(); }

  // The descriptor, -1 when none is held.
  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }

  // Gives the descriptor up without closing it.
  int release() { return std::exchange(descriptor_, -1); }

  // Closes it; false with errno set when that failed, in which case what was
  // written may be lost. After EINTR the descriptor is gone on Linux all the
  // same, so it is never closed twice. True when none was held.
  bool Close();

 private:
  int descriptor_ = -1;
};

// Calls the system call again for as long as it fails with EINTR: one that
// gives -1 and sets errno on failure.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  for (;;) {
    const auto result = call();
    if (!(result == -1 && errno == EINTR)) return result;
  }
}

// Writes every one of the bytes: at the offset when one is given, else at the
// descriptor's position. A short write goes on with the rest, an interrupted
// one is retried. False with errno set when a write fails (EIO for one that
// took nothing); how much was written then is unknown. Allocates nothing, so
// that it serves where the heap may not be used.
bool WriteAll(int descriptor, const void* bytes, std::size_t count, std::optional<off_t> offset = std::nullopt);

// Holds back, while it lives, the signals that would end the program from
// outside (hangup, interrupt, quit, terminate, alarm, the user signals, the
// limits on processor time and file size), so that work which must not be cut
// off halfway is finished or undone first. Whichever thread a signal reaches,
// it is only noted; when the object goes, the earlier handling returns and
// each signal noted is raised again, so the program then ends, or handles it,
// as it would have. A signal that is ignored stays ignored throughout. One
// object at a time.
class DeferredSignals {
 public:
  DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;
  ~DeferredSignals();

 private:
  static constexpr std::array<int, 9> kSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM,
                                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

  std::array<struct sigaction, kSignals.size()> previous_{};
};

// Everything up to and with the last "/": empty for a name in the current
// folder. With "." after it, it names the folder itself.
std::string FolderOf(const std::string& path);

// A file written out of sight beside the path it is meant for, that takes the
// path only once whole, so that the path holds either what it held before or
// the whole file. It is made with the mode a new file gets, where the file
// system stores modes. While it has a hidden name of its own, that name is
// removed again when the object goes unless the file took the path. The two
// kinds below differ in how the file takes the path, and each has only its
// own way. Once it has the path, its folder is synced so that the name lasts;
// a folder the user may write but not read cannot be synced by the user, and
// the file is synced again instead: the name is taken all the same.
class TemporaryFile {
 public:
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // errno of its failed creation, 0 once it is made.
  int Error() const { return error_; }
  int Descriptor() const { return descriptor_.get(); }

  // Gives it the owner and group given; false when the user may not. Where
  // the file system stores no owners, there is nothing to keep: true.
  bool TakeOwner(uid_t owner, gid_t group);
  // After the owner, whose change may clear the set-user and set-group bits.
  // True where the file system stores no modes, as there is none to keep.
  bool TakeMode(mode_t mode);

 protected:
  // With no name at all where the file system allows, `unnamedWherePossible`
  // asks for it and /proc is there to name it by, else with a hidden name.
  TemporaryFile(const std::string& target, bool unnamedWherePossible);

  // Syncs the folder, or where the user may not read it the file: never fails.
  void SyncName() const;

  std::string folder_;
  std::string path_;  // empty while it has no name, and once it took the target's
  FileDescriptor descriptor_;
  int error_ = 0;

 private:
  bool MakeUnnamed();
  void MakeHidden();
};

// A temporary file for a name that nothing has yet. Where the file system
// allows, it has no name at all until it takes one, so that not even SIGKILL
// leaves it behind.
class TemporaryFileForNewName : public TemporaryFile {
 public:
  explicit TemporaryFileForNewName(const std::string& target) : TemporaryFile(target, true) {}

  // Makes its contents last and gives it the target's name, but only while
  // nothing has it: a file there, even one that appeared a moment ago, is left
  // exactly as it is, and EEXIST is given at the cost of one system call. The
  // contents are synced once, before the first name is tried, and the folder
  // once the name is taken. Where the file system can neither rename without
  // replacing nor make hard links (FAT, exFAT), the name is claimed by a new
  // empty file of its own, which the whole file is then renamed over: the name
  // shows only an empty file or the whole one. Gives 0, else errno.
  int TakeNewName(const std::string& target);

 private:
  int LinkUnnamed(const std::string& target);
  int NameHidden(const std::string& target);
  int ClaimAndRename(const std::string& target);

  bool synced_ = false;
};

// A temporary file that is to replace the file at its target, with a hidden
// name beside it until then.
class TemporaryFileToMoveOver : public TemporaryFile {
 public:
  explicit TemporaryFileToMoveOver(const std::string& target) : TemporaryFile(target, false) {}

  // Makes its contents last and renames it over the file at the target, then
  // syncs the folder. Gives 0, else errno (EPERM where a sticky folder keeps
  // another user's file from being renamed over).
  int MoveOver(const std::string& target);
};

enum class NameTaking {
  Taken,
  AlreadyExists,  // a file has the name, and is left as it is: another may be tried
  Failed,
};

// A text file written out of sight in the folder of the path given, which
// takes a name only once it is whole and on the disk, and never the name of a
// file that is there. A file that never takes a name is gone when the object
// goes. While it lives, the signals that would end the program wait (see
// DeferredSignals), so none leaves part of it under a name or a hidden file
// behind. Bytes pass to the file untranslated; every line ends in CR LF.
// Backslashes in paths count as "/"; a path without a folder names a file in
// the current directory.
class NewTextFile {
 public:
  explicit NewTextFile(const std::string& besidePath);

  // False when the file could not be made; nothing can then be written.
  bool Made() const { return file_.Error() == 0; }

  // errno of the first step that failed: the making, a write or the naming;
  // 0 while none has (EEXIST of a name that is taken does not count).
  int Error() const { return error_; }

  // Writes the text's bytes, then CR LF only when all of them were written.
  // False when anything could not be written.
  bool WriteLine(std::string_view text);

  // Gives the file the name, once: later calls fail.
  NameTaking TakeName(const std::string& path);

 private:
  bool Write(std::string_view bytes);

  const DeferredSignals deferred_;  // made first and gone last
  TemporaryFileForNewName file_;
  bool named_ = false;
  int error_ = 0;
};

}  // namespace platform
