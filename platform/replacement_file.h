#pragma once

#include <cstdio>
#include <optional>
#include <string>

// A file written beside its final path and moved over that path only once it is
// complete, so the path holds either its old file, untouched, or the whole new one.
namespace platform {

class ReplacementFile {
 public:
  explicit ReplacementFile(std::string path);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~ReplacementFile();

  // Creates the temporary file in the folder of the path, open for writing.
  // Gives the reason when it cannot.
  std::optional<std::string> Open();
  std::FILE* Stream() const { return stream_; }

  // Flushes and syncs the temporary file, gives it the permissions of a newly
  // created file, closes it and renames it over the path. Gives the reason
  // when any of this fails.
  std::optional<std::string> Commit();

 private:
  std::string path_;
  std::string temporaryPath_;
  std::FILE* stream_ = nullptr;
  bool committed_ = false;
};

}  // namespace platform
