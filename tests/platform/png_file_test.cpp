#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/folder_facts.h"
#include "tests/support/folder_test.h"
#include "tests/support/png_reading.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 5;

// Every byte different from its neighbours, so a swapped row, channel or
// pixel shows; noise does not compress, so the file is about as large as the pixels.
platform::Pixmap NoisePixmap(int width, int height, int padding = 0) {
  platform::Pixmap pixmap{width, height, 4 * width + padding, {}};
  pixmap.bytes.resize(static_cast<std::size_t>(pixmap.pitch) * static_cast<std::size_t>(height));
  std::uint32_t state = 12345;
  for (auto& byte : pixmap.bytes) {
    state = state * 1103515245 + 12345;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return pixmap;
}

std::vector<std::uint8_t> RowsWithoutPadding(const platform::Pixmap& pixmap) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < pixmap.height; ++y) {
    const auto row = pixmap.bytes.begin() + y * pixmap.pitch;
    rows.insert(rows.end(), row, row + 4 * pixmap.width);
  }
  return rows;
}

using PngFileTest = FolderTest;

TEST_F(PngFileTest, WritesEightBitRgbaRowsTopFirstExactlyAsGiven) {
  const platform::Pixmap pixmap = NoisePixmap(7, 5, 12);
  const std::string path = folder_ / "picture.png";
  ASSERT_EQ(platform::SavePixmapAsPng(pixmap, path, kLevel), std::nullopt);

  const auto contents = ReadPngFile(path);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->width, 7u);
  EXPECT_EQ(contents->height, 5u);
  EXPECT_EQ(contents->colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(contents->bitDepth, 8);
  EXPECT_EQ(contents->interlaceType, PNG_INTERLACE_NONE);
  EXPECT_EQ(contents->rowBytes, RowsWithoutPadding(pixmap));
}

TEST_F(PngFileTest, CompressesAtTheGivenZlibLevel) {
  // zlib's header names the level in two bits: 0 for levels 0-1, 1 for 2-5, 2 for 6, 3 for 7-9.
  struct Case {
    int level;
    int flags;
  };
  for (const Case c : {Case{1, 0}, Case{kLevel, 1}, Case{6, 2}, Case{9, 3}}) {
    const std::string path = folder_ / ("level" + std::to_string(c.level) + ".png");
    ASSERT_EQ(platform::SavePixmapAsPng(NoisePixmap(16, 16), path, c.level), std::nullopt);
    EXPECT_EQ(ZlibLevelFlagsOfFirstIdat(path), c.flags) << "level " << c.level;
  }
}

TEST_F(PngFileTest, LeavesOnlyThePictureWithTheModeOfANewFile) {
  const mode_t previousMask = umask(027);
  const std::string path = folder_ / "picture.png";
  const auto error = platform::SavePixmapAsPng(NoisePixmap(3, 3), path, kLevel);
  umask(previousMask);
  ASSERT_EQ(error, std::nullopt);
  EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{path});
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
}

TEST_F(PngFileTest, ReplacesAnExistingFileWhole) {
  const std::string path = folder_ / "picture.png";
  ASSERT_EQ(platform::SavePixmapAsPng(NoisePixmap(64, 64), path, kLevel), std::nullopt);
  const platform::Pixmap smaller = NoisePixmap(2, 3);
  ASSERT_EQ(platform::SavePixmapAsPng(smaller, path, kLevel), std::nullopt);
  const std::string fresh = folder_ / "fresh.png";
  ASSERT_EQ(platform::SavePixmapAsPng(smaller, fresh, kLevel), std::nullopt);

  EXPECT_EQ(FileBytes(path), FileBytes(fresh));
  const auto contents = ReadPngFile(path);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->rowBytes, RowsWithoutPadding(smaller));
}

// A failed save names the path and the reason and leaves the folder as it was.
void ExpectFailureLeavesFolderAsItWas(const std::optional<std::string>& error, const std::string& path,
                                      const std::string& reason, const fs::path& folder,
                                      const std::vector<fs::path>& entriesBefore) {
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(path), std::string::npos) << *error;
  EXPECT_NE(error->find(reason), std::string::npos) << *error;
  EXPECT_EQ(FolderEntries(folder), entriesBefore);
}

TEST_F(PngFileTest, FailsWithoutLeavingAnythingWhenThePictureCannotBeWritten) {
  fs::create_directory(folder_ / "a folder");
  struct Case {
    std::string name;
    platform::Pixmap pixmap;
    int level;
    std::string reason;
  };
  platform::Pixmap shortBytes = NoisePixmap(4, 4);
  shortBytes.bytes.pop_back();
  const std::vector<Case> cases = {
      {"missing/picture.png", NoisePixmap(4, 4), kLevel, "No such file or directory"},
      {"a folder", NoisePixmap(4, 4), kLevel, "Is a directory"},
      {"too wide.png", NoisePixmap(1000001, 1), kLevel, "Invalid IHDR data"},
      {"bad level.png", NoisePixmap(4, 4), 10, "zlib"},
      {"short.png", shortBytes, kLevel, "the pixel buffer does not hold a picture of its size"},
  };
  const auto entriesBefore = FolderEntries(folder_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_ / c.name;
    ExpectFailureLeavesFolderAsItWas(platform::SavePixmapAsPng(c.pixmap, path, c.level), path, c.reason, folder_,
                                     entriesBefore);
  }
}

TEST_F(PngFileTest, KeepsTheOldFileIntactWhenTheNewOneFails) {
  const std::string path = folder_ / "picture.png";
  ASSERT_EQ(platform::SavePixmapAsPng(NoisePixmap(8, 8), path, kLevel), std::nullopt);
  const std::string old = FileBytes(path);
  const auto entriesBefore = FolderEntries(folder_);

  ExpectFailureLeavesFolderAsItWas(platform::SavePixmapAsPng(NoisePixmap(1000001, 1), path, kLevel), path,
                                   "Invalid IHDR data", folder_, entriesBefore);
  EXPECT_EQ(FileBytes(path), old);
}

TEST_F(PngFileTest, FailsOnAReadOnlyFileSystem) {
  if (!MountTmpfs(MS_RDONLY, "")) GTEST_SKIP() << kCannotMount;

  const std::string path = mounted_ / "picture.png";
  ExpectFailureLeavesFolderAsItWas(platform::SavePixmapAsPng(NoisePixmap(4, 4), path, kLevel), path,
                                   "Read-only file system", mounted_, {});
}

TEST_F(PngFileTest, FailsOnADiskTooSmallForThePicture) {
  if (!MountTmpfs(0, "size=16k")) GTEST_SKIP() << kCannotMount;

  // Noise does not compress: the file would be far larger than the file system.
  const std::string path = mounted_ / "picture.png";
  ExpectFailureLeavesFolderAsItWas(platform::SavePixmapAsPng(NoisePixmap(100, 100), path, kLevel), path,
                                   "No space left on device", mounted_, {});
}

TEST_F(PngFileTest, FailsOnAFullDiskAndKeepsTheOldFile) {
  if (!MountTmpfs(0, "size=16k")) GTEST_SKIP() << kCannotMount;

  const std::string path = mounted_ / "picture.png";
  ASSERT_EQ(platform::SavePixmapAsPng(NoisePixmap(4, 4), path, kLevel), std::nullopt);
  const std::string old = FileBytes(path);
  FillDisk(mounted_ / "filler");
  const auto entriesBefore = FolderEntries(mounted_);

  ExpectFailureLeavesFolderAsItWas(platform::SavePixmapAsPng(NoisePixmap(5, 5), path, kLevel), path,
                                   "No space left on device", mounted_, entriesBefore);
  EXPECT_EQ(FileBytes(path), old);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address space the process takes now.
rlim_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Takes for good every free block of malloc's heap that could serve a large
// request, so that whatever comes next needs new address space for one. Tests
// run before in this process leave such blocks (the copies made when a table of
// pixmaps was built, for one), which no limit on the address space would stop.
// Blocks of 64 KiB come from the heap whatever malloc's threshold for mapping
// a block of its own; once the heap has to grow, none is left.
void UseUpTheHeapsFreeBlocks() {
  constexpr std::size_t kBlockBytes = 64 * 1024;
  const std::size_t heapBytes = mallinfo2().arena;
  while (mallinfo2().arena == heapBytes && std::malloc(kBlockBytes) != nullptr) {
  }
}

TEST_F(PngFileTest, ALackOfMemoryEndsTheSaveWithAMessageAndKeepsTheOldFile) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer needs far more address space than a limit here leaves";
  struct Case {
    const char* name;
    platform::Pixmap pixmap;
    rlim_t spare;  // address space left to the save
    const char* missing;
  };
  const std::vector<Case> cases = {
      // The first row's buffer, of 4000001 bytes, is more than is left.
      {"the PNG encoder's row", NoisePixmap(1'000'000, 1), rlim_t{2} << 20, "4000001 bytes for the PNG encoder"},
      // Noise does not compress: its 16 MiB do not fit in 8.
      {"the encoded picture", NoisePixmap(2048, 2048), rlim_t{8} << 20, "bytes for the encoded picture"},
  };
  const std::string path = folder_ / "picture.png";
  ASSERT_EQ(platform::SavePixmapAsPng(NoisePixmap(4, 4), path, kLevel), std::nullopt);
  const std::string old = FileBytes(path);
  const auto entriesBefore = FolderEntries(folder_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildEnd end = RunInChild([&] {
      UseUpTheHeapsFreeBlocks();
      const rlimit limit = {AddressSpaceInUse() + c.spare, RLIM_INFINITY};
      if (setrlimit(RLIMIT_AS, &limit) != 0) return std::string("cannot limit the address space");
      return platform::SavePixmapAsPng(c.pixmap, path, kLevel).value_or("saved");
    });
    EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) << "wait status " << end.status;
    EXPECT_EQ(end.output.rfind("cannot write the picture file " + path + ": out of memory: ", 0), 0u) << end.output;
    EXPECT_NE(end.output.find(std::string(c.missing) + " could not be had"), std::string::npos) << end.output;
    EXPECT_TRUE(FileBytes(path) == old) << "the old file changed";
    EXPECT_EQ(FolderEntries(folder_), entriesBefore);
  }
}

}  // namespace
