#include "platform/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text.h"

namespace platform {
namespace {

std::string UnixPath(const std::string& path) { return ReplaceAll(path, "\\", "/"); }

}  // namespace

TextFileStream::TextFileStream(int descriptor) : descriptor_(descriptor) {}

TextFileStream::~TextFileStream() { Close(); }

bool TextFileStream::WriteLine(std::string_view text) { return WriteAll(text) && WriteAll("\r\n"); }

bool TextFileStream::Close() {
  if (descriptor_ < 0) return true;
  const int result = close(descriptor_);
  descriptor_ = -1;
  // After EINTR the descriptor is gone on Linux, but whether the data got out is unknown.
  return result == 0;
}

bool TextFileStream::WriteAll(std::string_view bytes) {
  if (descriptor_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

OpenedFile OpenFileForWriting(const std::string& path, FileCreation creation) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (creation == FileCreation::CreateNew ? O_EXCL : O_TRUNC);
  const std::string unixPath = UnixPath(path);
  int descriptor;
  do {
    descriptor = open(unixPath.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor >= 0) return {std::make_unique<TextFileStream>(descriptor), OpenFailure::None};
  return {nullptr, errno == EEXIST ? OpenFailure::AlreadyExists : OpenFailure::Other};
}

bool RemoveFile(const std::string& path) { return unlink(UnixPath(path).c_str()) == 0; }

}  // namespace platform
