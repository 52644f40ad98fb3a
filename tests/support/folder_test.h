#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/tmpfs_mount.h"

// A fixture with a fresh folder of its own, removed with all in it afterwards,
// in which a tmpfs can be mounted for tests of a read-only or a full disk.
class FolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "folder_test-XXXXXX").string();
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
    return mount_.emplace(mounted_, flags, options).Mounted();
  }

  static constexpr const char* kCannotMount = "mounting a tmpfs needs root";

  std::filesystem::path folder_;
  std::filesystem::path mounted_;

 private:
  std::optional<TmpfsMount> mount_;
};
