#include "platform/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

std::string UnixPath(const std::string& path) { return ReplaceAll(path, "\\", "/"); }

}  // namespace

TextFileStream::TextFileStream(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

TextFileStream::~TextFileStream() { Close(); }

bool TextFileStream::WriteLine(std::string_view text) { return WriteAll(text) && WriteAll("\r\n"); }

bool TextFileStream::Close() { return descriptor_.Close(); }

bool TextFileStream::WriteAll(std::string_view bytes) {
  if (!descriptor_.valid()) return false;
  while (!bytes.empty()) {
    const ssize_t written = RetryOnInterrupt([&] { return write(descriptor_.get(), bytes.data(), bytes.size()); });
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

OpenedFile OpenFileForWriting(const std::string& path, FileCreation creation) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (creation == FileCreation::CreateNew ? O_EXCL : O_TRUNC);
  const std::string unixPath = UnixPath(path);
  FileDescriptor descriptor(RetryOnInterrupt([&] { return open(unixPath.c_str(), flags, 0666); }));
  if (descriptor.valid()) return {std::make_unique<TextFileStream>(std::move(descriptor)), OpenFailure::None};
  return {nullptr, errno == EEXIST ? OpenFailure::AlreadyExists : OpenFailure::Other};
}

bool RemoveFile(const std::string& path) { return unlink(UnixPath(path).c_str()) == 0; }

}  // namespace platform
