#pragma once

#include <sys/types.h>

#include <string>

#include "platform/file_descriptor.h"

// A file written out of sight beside the path it is meant for, that takes the
// path only once whole, so that the path holds either what it held before or
// the whole file. Where the file system allows and no rename over an old file
// is wanted, it has no name at all until then, so that not even SIGKILL leaves
// it behind; otherwise it has a hidden name of its own, removed again when the
// object goes unless it took the path. It is made with the mode a new file
// gets.
namespace platform {

// Everything up to and with the last "/": empty for a name in the current
// folder. With "." after it, it names the folder itself.
std::string FolderOf(const std::string& path);

enum class TemporaryNaming {
  UnnamedWherePossible,  // only TakeNewName is called
  Named,                 // for MoveOver
};

class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, TemporaryNaming naming);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // errno of its failed creation, 0 once it is made.
  int Error() const { return error_; }
  int Descriptor() const { return descriptor_.get(); }

  // Gives it the owner and group given; false when the user may not.
  bool TakeOwner(uid_t owner, gid_t group);
  // After the owner, whose change may clear the set-user and set-group bits.
  bool TakeMode(mode_t mode);

  // Makes its contents last and gives it the target's name, but only while
  // nothing has it: a file there, even one that appeared a moment ago, is left
  // exactly as it is, and EEXIST is given. The folder is synced then, so that
  // the name lasts. Gives 0, else errno.
  int TakeNewName(const std::string& target);

  // Makes its contents last and renames it over the file at the target, then
  // syncs the folder. Gives 0, else errno.
  int MoveOver(const std::string& target);

 private:
  int SyncFolder() const;

  std::string folder_;
  std::string path_;  // empty while it has no name, and once it took the target's
  FileDescriptor descriptor_;
  int error_ = 0;
};

}  // namespace platform
