#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_descriptor.h"

// Text files written line by line. Bytes pass to the file untranslated; every
// line ends in CR LF.
namespace platform {

enum class FileCreation {
  CreateOrEmpty,  // a missing file is created, an existing one emptied
  CreateNew,      // only a file that does not exist yet is created
};

class TextFileStream {
 public:
  explicit TextFileStream(FileDescriptor descriptor);
  TextFileStream(const TextFileStream&) = delete;
  TextFileStream& operator=(const TextFileStream&) = delete;
  ~TextFileStream();

  // Writes the text's bytes, then CR LF only when all of them were written.
  // False when anything could not be written.
  bool WriteLine(std::string_view text);

  // Closes the file; false when it could not be closed cleanly, in which case
  // what was written may be lost. Later calls do nothing and return true.
  bool Close();

 private:
  bool WriteAll(std::string_view bytes);

  FileDescriptor descriptor_;
};

enum class OpenFailure {
  None,
  AlreadyExists,  // only with FileCreation::CreateNew
  Other,
};

struct OpenedFile {
  std::unique_ptr<TextFileStream> stream;  // null when the file could not be opened
  OpenFailure failure = OpenFailure::None;
};

// Opens the file at path for writing; backslashes in path count as "/". A path
// without a folder names a file in the current directory.
OpenedFile OpenFileForWriting(const std::string& path, FileCreation creation = FileCreation::CreateOrEmpty);

// Deletes the file at path, as after a write that failed; false when it cannot.
bool RemoveFile(const std::string& path);

}  // namespace platform
