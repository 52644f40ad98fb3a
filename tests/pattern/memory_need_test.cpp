#include "pattern/memory_need.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
// The machine the figures were measured on: 8 cores, 8 MiB stacks with a 4 KiB guard page.
constexpr MachineFacts kMeasured{8, 8 * kMebibyte + 4096};
constexpr std::uint64_t kDefaultMapBytes = 560000;  // 50 x 50 atoms

std::uint64_t WithMargin(std::uint64_t bytes) { return bytes + bytes / 16; }

TEST(DrawingMemoryNeedTest, CountsTheRendererItsThreadsThePixelsAndTheQuadsInFlight) {
  // 18 threads: 16 of the driver's, its one more and the frame timer.
  const std::uint64_t threads = 18 * kMeasured.threadStackBytes;
  const std::uint64_t pixels = 512 * 512;
  const std::uint64_t quads = 9 * 50 * 50 * 64;
  const MemoryNeed need = DrawingMemoryNeed(512, 512, 50, 50, kMeasured);
  EXPECT_EQ(need.addressSpace, WithMargin(240 * kMebibyte + threads + 12 * pixels + quads));
  EXPECT_EQ(need.writable, WithMargin(32 * kMebibyte + threads + 8 * pixels + quads));
}

TEST(DrawingMemoryNeedTest, GrowsWithTheWindowTheStepsHelpersAndTheCoresButNotBeyondTheQuadsInFlight) {
  const std::uint64_t stack = kMeasured.threadStackBytes;
  struct Case {
    int windowWidth, windowHeight, mapWidth, mapHeight;
    MachineFacts machine;
    std::uint64_t threads, pixels, quadBytes;  // the writable need's parts
  };
  const std::vector<Case> cases = {
      {1024, 512, 50, 50, kMeasured, 18, 1024 * 512, 9 * 2500 * 64},
      {512, 512, 50, 50, {2, stack}, 6, 512 * 512, 9 * 2500 * 64},
      // 99856 links step on one thread; 100000 on every core, 7 helpers more.
      {512, 512, 158, 158, kMeasured, 18, 512 * 512, 9 * 24964 * 64},
      {512, 512, 250, 100, kMeasured, 25, 512 * 512, 9 * 25000 * 64},
      {512, 512, 250, 100, {1, stack}, 4, 512 * 512, 9 * 25000 * 64},
      // Quads beyond the most in flight, and two negative sizes' atoms drawn too.
      {512, 512, 2000, 2000, kMeasured, 25, 512 * 512, 48 * kMebibyte},
      {512, 512, -300, -300, kMeasured, 18, 512 * 512, 48 * kMebibyte},
      // No window and no atoms leave the renderer and its threads.
      {-5, 512, 0, 0, kMeasured, 18, 0, 0},
  };
  for (const Case& c : cases) {
    const MemoryNeed need = DrawingMemoryNeed(c.windowWidth, c.windowHeight, c.mapWidth, c.mapHeight, c.machine);
    EXPECT_EQ(need.writable, WithMargin(32 * kMebibyte + c.threads * stack + 8 * c.pixels + c.quadBytes))
        << c.windowWidth << " x " << c.windowHeight << ", map " << c.mapWidth << " x " << c.mapHeight;
  }
}

TEST(RunMemoryProblemTest, RefusesWhatLeavesNoRoomForTheDrawingBesidesTheMap) {
  const MemoryNeed drawing = DrawingMemoryNeed(512, 512, 50, 50, kMeasured);
  const std::uint64_t addressSpace = kDefaultMapBytes + drawing.addressSpace;
  const std::uint64_t writable = kDefaultMapBytes + drawing.writable;
  using platform::MemoryKind;
  struct Case {
    std::vector<platform::MemoryBound> bounds;
    std::optional<std::string> because;  // nothing: the run can be
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{{"the address space", MemoryKind::kAddressSpace, addressSpace}}, std::nullopt},
      {{{"the address space", MemoryKind::kAddressSpace, addressSpace - 1}},
       "the map of RESX:50 x RESY:50 atoms needs 560000 bytes and its drawing at OUTW:512 x OUTH:512 pixels " +
           std::to_string(drawing.addressSpace) + " bytes more, more than the " + std::to_string(addressSpace - 1) +
           " bytes of memory this process can still have under the address space"},
      // Room for the map's arrays alone is not enough.
      {{{"the data limit", MemoryKind::kWritable, kDefaultMapBytes}}, "under the data limit"},
      {{{"the data limit", MemoryKind::kWritable, writable}}, std::nullopt},
      {{{"the data limit", MemoryKind::kWritable, writable - 1}}, std::to_string(drawing.writable) + " bytes more"},
      {{{"wide", MemoryKind::kWritable, writable}, {"narrow", MemoryKind::kAddressSpace, writable}}, "under narrow"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = RunMemoryProblem(50, 50, 512, 512, kMeasured, c.bounds);
    if (!c.because) {
      EXPECT_EQ(problem, std::nullopt) << *problem;
      continue;
    }
    ASSERT_NE(problem, std::nullopt) << *c.because;
    EXPECT_NE(problem->find(*c.because), std::string::npos) << *problem;
  }
}

TEST(RunMemoryProblemTest, NamesAMapBeyond32BitsBeforeAnyMemory) {
  const std::vector<platform::MemoryBound> none;
  const std::optional<std::string> problem = RunMemoryProblem(100000, 100000, 512, 512, kMeasured, none);
  ASSERT_NE(problem, std::nullopt);
  EXPECT_NE(problem->find("leaves the 32-bit range"), std::string::npos) << *problem;
}

}  // namespace
