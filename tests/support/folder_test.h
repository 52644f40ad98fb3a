#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "tests/support/scoped_mount.h"

// Whether a user who is neither its owner nor of its group may pass through
// the folder and every folder above it to what lies inside.
inline bool OthersCanPassThrough(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(folder, error);
  if (error) return false;
  for (std::filesystem::path at = real;; at = at.parent_path()) {
    struct stat status = {};
    if (stat(at.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || (status.st_mode & S_IXOTH) == 0) return false;
    if (at == at.root_path()) return true;
  }
}

// Where a folder that other users can reach can be made: the temporary folder
// unless one above it is private (as one made by mktemp -d is), else one of
// the folders shared by all users.
inline std::optional<std::filesystem::path> TemporaryFolderOthersReach() {
  for (const std::filesystem::path& candidate :
       {std::filesystem::temp_directory_path(), std::filesystem::path("/tmp"), std::filesystem::path("/var/tmp"),
        std::filesystem::path("/dev/shm")}) {
    if (OthersCanPassThrough(candidate)) return candidate;
  }
  return std::nullopt;
}

// A fixture with a fresh folder of its own, removed with all in it afterwards,
// in which a tmpfs can be mounted for tests of a read-only or a full disk.
// It lies where other users can reach it, when there is such a place, for
// tests that take another user's part.
class FolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto reachable = TemporaryFolderOthersReach();
    othersReach_ = reachable.has_value();
    std::string pattern = (reachable.value_or(std::filesystem::temp_directory_path()) / "folder_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    mount_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Mounts a tmpfs on the folder mounted_; false when this cannot be done here.
  bool MountTmpfs(unsigned long flags, const char* options) {
    mounted_ = folder_ / "mounted";
    std::filesystem::create_directory(mounted_);
    return mount_.emplace(ScopedMount::Tmpfs(mounted_, flags, options)).Mounted();
  }

  static constexpr const char* kCannotMount = "mounting a tmpfs needs root";

  // Opens the folder to other users; false when it lies where they cannot reach it.
  bool OpenToOthers() {
    if (othersReach_) std::filesystem::permissions(folder_, std::filesystem::perms(0755));
    return othersReach_;
  }

  static constexpr const char* kOthersCannotReach =
      "other users can reach no temporary folder here: each of TMPDIR, /tmp, /var/tmp and /dev/shm is missing "
      "or lies in a private folder";

  std::filesystem::path folder_;
  std::filesystem::path mounted_;

 private:
  std::optional<ScopedMount> mount_;
  bool othersReach_ = false;
};
