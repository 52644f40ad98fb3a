#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <utility>

// A tmpfs mounted on a folder for as long as the object lives, for tests of a
// read-only or a full file system. Mounting needs root; check Mounted().
class TmpfsMount {
 public:
  TmpfsMount(std::string folder, unsigned long flags, const char* options) : folder_(std::move(folder)) {
    mounted_ = geteuid() == 0 && mount("tmpfs", folder_.c_str(), "tmpfs", flags, options) == 0;
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  ~TmpfsMount() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};
