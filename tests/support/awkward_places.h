#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/folder_test.h"
#include "tests/support/restricted_process.h"
#include "tests/support/scoped_mount.h"

// Places where a save finds less than a local disk gives it: a FAT or exFAT
// stick through FUSE (no hard links, no unnamed files, no modes or owners of
// its own), a drop box (a folder of mode 1733 that the user nobody may write
// but not read, so not sync) and a process without /proc. All need root.
enum class AwkwardPlace { Fat, Exfat, DropBox, NoProc };

inline constexpr AwkwardPlace kAwkwardPlaces[] = {AwkwardPlace::Fat, AwkwardPlace::Exfat, AwkwardPlace::DropBox,
                                                  AwkwardPlace::NoProc};

inline std::string NameOf(AwkwardPlace place) {
  switch (place) {
    case AwkwardPlace::Fat: return "FatThroughFuse";
    case AwkwardPlace::Exfat: return "ExfatThroughFuse";
    case AwkwardPlace::DropBox: return "DropBoxSavedIntoByNobody";
    case AwkwardPlace::NoProc: return "WithoutProc";
  }
  return "";
}

// The place made in a folder of its own inside `base`, which other users must
// be able to reach for the drop box; work is done there in a child process,
// as the place's user would do it.
class AwkwardFolder {
 public:
  AwkwardFolder(AwkwardPlace place, const std::filesystem::path& base) : place_(place), folder_(base / "place") {
    if (geteuid() != 0) {
      unavailable_ = "mounting, /proc and another user's part need root";
    } else if (place == AwkwardPlace::Fat || place == AwkwardPlace::Exfat) {
      const auto stick = place == AwkwardPlace::Fat ? ScopedMount::Stick::Fat : ScopedMount::Stick::Exfat;
      mount_.emplace(ScopedMount::FuseImage(stick, base / "image", folder_));
      if (!mount_->Mounted()) unavailable_ = "cannot mount the image through FUSE (fusefat, exfat-fuse, /dev/fuse)";
    } else {
      std::filesystem::create_directory(folder_);
      if (place == AwkwardPlace::DropBox) chmod(folder_.c_str(), 01733);
    }
  }

  // Why the place cannot be had here; the test is then skipped.
  const std::optional<std::string>& Unavailable() const { return unavailable_; }
  const std::filesystem::path& Folder() const { return folder_; }

  std::string Run(const std::function<std::string()>& work) const {
    if (place_ == AwkwardPlace::DropBox) return RunAs(Nobody(), work);
    if (place_ == AwkwardPlace::NoProc) return RunWithoutProc(work);
    return RunAs(kRoot, work);
  }

 private:
  AwkwardPlace place_;
  std::filesystem::path folder_;
  std::optional<ScopedMount> mount_;
  std::optional<std::string> unavailable_;
};

// A test on each place in turn, skipped where the place cannot be had.
class AwkwardPlaceTest : public FolderTest, public testing::WithParamInterface<AwkwardPlace> {
 public:
  static std::string PlaceName(const testing::TestParamInfo<AwkwardPlace>& info) { return NameOf(info.param); }

 protected:
  void SetUp() override {
    FolderTest::SetUp();
    if (GetParam() == AwkwardPlace::DropBox && !OpenToOthers()) GTEST_SKIP() << kOthersCannotReach;
    place_.emplace(GetParam(), folder_);
    if (place_->Unavailable()) GTEST_SKIP() << *place_->Unavailable();
  }
  void TearDown() override {
    place_.reset();
    FolderTest::TearDown();
  }

  std::optional<AwkwardFolder> place_;
};
