#pragma once

#include <string>
#include <string_view>

#include "platform/deferred_signals.h"
#include "platform/temporary_file.h"

// New text files written line by line, that appear only whole. Bytes pass to
// the file untranslated; every line ends in CR LF.
namespace platform {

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
// behind. Backslashes in paths count as "/"; a path without a folder names a
// file in the current directory.
class NewTextFile {
 public:
  explicit NewTextFile(const std::string& besidePath);

  // False when the file could not be made; nothing can then be written.
  bool Made() const { return file_.Error() == 0; }

  // Writes the text's bytes, then CR LF only when all of them were written.
  // False when anything could not be written.
  bool WriteLine(std::string_view text);

  // Gives the file the name, once: later calls fail.
  NameTaking TakeName(const std::string& path);

 private:
  bool WriteAll(std::string_view bytes);

  const DeferredSignals deferred_;  // made first and gone last
  TemporaryFile file_;
  bool named_ = false;
};

}  // namespace platform
