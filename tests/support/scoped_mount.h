#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

// A file system, or a file, mounted on a path for as long as the object lives,
// for tests of full, read-only and other disks and of mounts. Mounting needs
// root; check Mounted().
class ScopedMount {
 public:
  // A fresh tmpfs on a folder, with the mount flags and options given.
  static ScopedMount Tmpfs(std::filesystem::path folder, unsigned long flags, const char* options) {
    const bool mounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", flags, options) == 0;
    return ScopedMount(std::move(folder), mounted);
  }

  // One file mounted on another, as a container is given a single file.
  static ScopedMount Bind(const std::filesystem::path& source, std::filesystem::path target) {
    const bool mounted = geteuid() == 0 && mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    return ScopedMount(std::move(target), mounted);
  }

  // A fresh ext2 file system, which cannot set disk space aside, in an image
  // file of the size given (as truncate reads it), mounted through a loop
  // device on a folder that is made for it. The loop device goes with the
  // unmount: mount sets it to clear itself.
  static ScopedMount Ext2Image(const std::filesystem::path& image, std::filesystem::path folder, const char* size) {
    return Made(image, std::move(folder), "truncate -s " + std::string(size) + " '" + image.string() +
                                              "' && mkfs.ext2 -qF '" + image.string() + "' && mount -o loop");
  }

  // File systems met on USB sticks and memory cards, which have no hard links,
  // no unnamed files and no modes or owners of their own.
  enum class Stick { Fat, Exfat };

  // A fresh one of these in an image file of 32 MB, mounted through FUSE on a
  // folder that is made for it, open to every user (FAT as fusefat gives it:
  // every file of mode 0700, the mounting user's; exFAT: every file 0777).
  // exFAT's driver takes a block device, a loop device that goes with the
  // unmount.
  static ScopedMount FuseImage(Stick stick, const std::filesystem::path& image, std::filesystem::path folder) {
    const std::string fresh = "truncate -s 32M '" + image.string() + "' && ";
    return Made(image, std::move(folder),
                stick == Stick::Fat ? fresh + "mkfs.vfat '" + image.string() + "' >/dev/null && fusefat -o rw+,allow_other"
                                    : fresh + "mkfs.exfat '" + image.string() +
                                          "' >/dev/null && mount -t exfat-fuse -o loop,allow_other");
  }
  ScopedMount(ScopedMount&& other) noexcept
      : path_(std::move(other.path_)), mounted_(std::exchange(other.mounted_, false)) {}
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;
  ~ScopedMount() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }

 private:
  ScopedMount(std::filesystem::path path, bool mounted) : path_(std::move(path)), mounted_(mounted) {}

  // Runs the command that makes the image, followed by the image and the folder.
  static ScopedMount Made(const std::filesystem::path& image, std::filesystem::path folder,
                          const std::string& makeAndMount) {
    if (geteuid() != 0) return ScopedMount(std::move(folder), false);
    std::filesystem::create_directories(folder);
    const std::string command = makeAndMount + " '" + image.string() + "' '" + folder.string() +
                                "' >/dev/null 2>&1 && mountpoint -q '" + folder.string() + "'";
    const bool mounted = std::system(command.c_str()) == 0;
    return ScopedMount(std::move(folder), mounted);
  }

  std::filesystem::path path_;
  bool mounted_ = false;
};
