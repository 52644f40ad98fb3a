/*
 * Writes a text file out of sight beside a path, then names it once. WriteLine sends bytes through
 * WriteAll to the temporary file; TakeName hands it a name, and from then on named_ makes every
 * later write and naming fail.
 */
#include "platform/file_stream.h"

#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/text.h"

namespace platform {
namespace {

std::string UnixPath(const std::string& path) { return ReplaceAll(path, "\\", "/"); }

}  // namespace

NewTextFile::NewTextFile(const std::string& besidePath)
    : file_(UnixPath(besidePath), TemporaryNaming::UnnamedWherePossible) {}

bool NewTextFile::WriteLine(std::string_view text) { return WriteAll(text) && WriteAll("\r\n"); }

bool NewTextFile::WriteAll(std::string_view bytes) {
  if (!Made() || named_) return false;
  while (!bytes.empty()) {
    const ssize_t written = RetryOnInterrupt([&] { return write(file_.Descriptor(), bytes.data(), bytes.size()); });
    // A write that takes nothing counts as a failure, so the loop cannot spin forever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

NameTaking NewTextFile::TakeName(const std::string& path) {
  if (!Made() || named_) return NameTaking::Failed;
  const int error = file_.TakeNewName(UnixPath(path));
  named_ = error == 0;
  if (named_) return NameTaking::Taken;
  return error == EEXIST ? NameTaking::AlreadyExists : NameTaking::Failed;
}

}  // namespace platform
