/*
 * Tests the memory estimates that decide whether a run may start. DrawingMemoryNeed adds a fixed
 * renderer size, one stack per thread, bytes per window pixel and bytes per drawn quad, then a
 * sixteenth more, once for address space and once for writable memory. RunMemoryProblem adds the
 * map's array bytes to that need, compares the sum with each given bound of its own kind, and
 * names the bound that is too small. A map beyond 32 bits is refused before any memory is
 * considered. A built map checks MapBytes and the boundary to the byte.
 */
#include "pattern/memory_need.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "tests/pattern/map_test_support.h"

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;
// The machine the figures were measured on: 8 cores, 8 MiB stacks with a 4 KiB guard page.
constexpr MachineFacts kMeasured{8, 8 * kMebibyte + 4096};
// 2500 atoms at 32 bytes plus 10000 links at 48 bytes: 80000 + 480000 = 560000.
constexpr std::uint64_t kDefaultMapBytes = 560000;  // 50 x 50 atoms

// Adds a sixteenth, rounded down: 560000 becomes 595000, while 15 stays 15.
std::uint64_t WithMargin(std::uint64_t bytes) { return bytes + bytes / 16; }

// One bound of the given room, on the memory that may be written.
std::vector<platform::MemoryBound> RoomOf(std::uint64_t room) {
  // Only a writable bound, so cases built with it never test the address-space need.
  return {{"the memory", platform::MemoryKind::kWritable, room}};
}

template <class Element>
std::uint64_t ArrayBytes(std::size_t elements) {
  return elements * sizeof(Element);
}

template <class Array>
std::uint64_t ArrayBytes(const Array& array) {
  return ArrayBytes<typename Array::value_type>(array.size());
}

// Everything a built map holds in its arrays of atoms and links.
std::uint64_t BytesHeld(const TAtomMap& map) {
  // Element counts times element sizes for the atoms, the forces and all seven link arrays,
  // without spare capacity.
  const AtomLinks& links = map.Links();
  return ArrayBytes<AtomPosition>(map.Atoms().size()) + ArrayBytes<AtomForce>(map.Forces().size()) +
         ArrayBytes(links.a1) + ArrayBytes(links.a2) + ArrayBytes(links.ln0) + ArrayBytes(links.ln1) +
         ArrayBytes(links.lne) + ArrayBytes(links.ln) + ArrayBytes(links.str);
}

TEST(DrawingMemoryNeedTest, CountsTheRendererItsThreadsThePixelsAndTheQuadsInFlight) {
  // 18 threads: 16 of the driver's, its one more and the frame timer.
  const std::uint64_t threads = 18 * kMeasured.threadStackBytes;
  // 512 x 512 = 262144 pixels, and 9 x 2500 atoms x 64 bytes = 1440000 bytes of quads.
  const std::uint64_t pixels = 512 * 512;
  const std::uint64_t quads = 9 * 50 * 50 * 64;
  const MemoryNeed need = DrawingMemoryNeed(512, 512, 50, 50, kMeasured);
  // Address space counts 240 MiB and 12 bytes a pixel, where writable memory counts 32 MiB and 8
  // bytes a pixel; threads and quads count the same in both.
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
  // The cases fit 2 x cores + 2 threads before helpers: 18 on 8 cores, 6 on 2 and 4 on 1. Helpers,
  // one per core beyond the first, come only at 100000 links or more, so 250 x 100 gets 25 threads
  // on 8 cores and still 4 on 1. Quads cost 576 bytes an atom up to 48 MiB. At -300 x -300, 90000
  // atoms need 51840000 bytes, so the cap applies.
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
  // The exact sums at which the run just fits, so one byte less must be refused.
  const std::uint64_t addressSpace = kDefaultMapBytes + drawing.addressSpace;
  const std::uint64_t writable = kDefaultMapBytes + drawing.writable;
  using platform::MemoryKind;
  struct Case {
    std::vector<platform::MemoryBound> bounds;
    std::optional<std::string> because;  // nothing: the run can be
  };
  // An empty list of bounds allows any run. Each bound is compared with the need of its own kind.
  // In the last case the writable bound fits, but the same number used as an address-space bound
  // falls short of the larger address-space need, so the message names that bound.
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
    // RunMemoryProblem takes the map's size before the window's, the reverse of DrawingMemoryNeed.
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
  // With no bounds at all, the 100000 x 100000 map is still refused, so the 32-bit check does not
  // depend on any memory figure.
  const std::optional<std::string> problem = RunMemoryProblem(100000, 100000, 512, 512, kMeasured, none);
  ASSERT_NE(problem, std::nullopt);
  EXPECT_NE(problem->find("leaves the 32-bit range"), std::string::npos) << *problem;
}

// The room the drawing leaves for the map's arrays, whose bytes the message names.
TEST(RunMemoryProblemTest, CountsTheMapsArraysAtTheirExactBytes) {
  constexpr std::uint64_t kGibibyte = std::uint64_t{1} << 30;
  struct Case {
    int w, h;
    std::uint64_t roomForTheMap;
    std::optional<std::string> because;  // nothing: the run can be
  };
  const std::vector<Case> cases = {
      {1, 536870911, 100 * kGibibyte, "needs 120259084064 bytes and its drawing"},
      {1, 536870911, 120259084064, std::nullopt},
      {23170, 23170, 16 * kGibibyte, "needs 120254153600 bytes and its drawing"},
      {1000, 1000, 224000000, std::nullopt},  // 32 bytes an atom, 48 a link
      {1000, 1000, 223999999, "needs 224000000 bytes and its drawing"},
      {-1000, -1000, 32000000, std::nullopt},  // atoms without links
      {-1000, -1000, 31999999, "needs 32000000 bytes and its drawing"},
      {0, 1000, 0, std::nullopt},
      {1000, -1000, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Adding the drawing need to each room leaves exactly roomForTheMap for the arrays. For 1 x
    // 536870911 that is 536870911 atoms x 32 plus 2147483644 links x 48, which is 120259084064.
    const std::uint64_t drawing = DrawingMemoryNeed(512, 512, c.w, c.h, kMeasured).writable;
    const std::optional<std::string> problem =
        RunMemoryProblem(c.w, c.h, 512, 512, kMeasured, RoomOf(c.roomForTheMap + drawing));
    ExpectMapProblem(problem, c.w, c.h, c.because);
  }
}

using MapBytesTest = MapTest;

TEST_F(MapBytesTest, CountExactlyTheBytesABuiltMapHolds) {
  for (const auto& [w, h] : {std::pair{37, 23}, std::pair{-6, -5}}) {
    const auto map = CreateOrFail(w, h);
    const std::uint64_t held = BytesHeld(*map);
    // MapBytes must equal what the built map holds, and the run must fit with exactly that plus
    // the drawing's writable need and fail one byte below.
    EXPECT_EQ(MapBytes(w, h), held) << w << " x " << h;
    const std::uint64_t drawing = DrawingMemoryNeed(512, 512, w, h, kMeasured).writable;
    EXPECT_EQ(RunMemoryProblem(w, h, 512, 512, kMeasured, RoomOf(held + drawing)), std::nullopt) << w << " x " << h;
    EXPECT_NE(RunMemoryProblem(w, h, 512, 512, kMeasured, RoomOf(held + drawing - 1)), std::nullopt) << w << " x " << h;
  }
}

}  // namespace
