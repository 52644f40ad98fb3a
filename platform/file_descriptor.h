#pragma once

#include <cerrno>
#include <utility>

// The one owner of an open file descriptor, and the one retry of a system call
// that a signal handler interrupted.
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

}  // namespace platform
