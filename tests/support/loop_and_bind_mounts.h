#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

// Mounts for tests of file systems and mounts other than tmpfs, held for as
// long as the object lives. Mounting needs root; check Mounted().

// A fresh ext2 file system, which cannot set disk space aside, in an image
// file mounted through a loop device on a folder.
class Ext2Mount {
 public:
  Ext2Mount(const std::filesystem::path& image, std::filesystem::path folder, const char* size)
      : folder_(std::move(folder)) {
    if (geteuid() != 0) return;
    std::filesystem::create_directories(folder_);
    const std::string command = "truncate -s " + std::string(size) + " '" + image.string() +
                                "' && mkfs.ext2 -qF '" + image.string() + "' && mount -o loop '" +
                                image.string() + "' '" + folder_.string() + "' 2>/dev/null";
    mounted_ = std::system(command.c_str()) == 0;
  }
  Ext2Mount(const Ext2Mount&) = delete;
  Ext2Mount& operator=(const Ext2Mount&) = delete;
  ~Ext2Mount() {
    // The loop device goes with the last unmount: mount sets it to clear itself.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// One file mounted on another, as a container is given a single file.
class BindMount {
 public:
  BindMount(const std::filesystem::path& source, std::filesystem::path target) : target_(std::move(target)) {
    mounted_ = geteuid() == 0 && mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  ~BindMount() {
    if (mounted_) umount2(target_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }

 private:
  std::filesystem::path target_;
  bool mounted_ = false;
};
