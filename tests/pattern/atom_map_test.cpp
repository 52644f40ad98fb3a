/*
 * Tests TAtomMap through MapTest's helpers: CreateOrFail, Create, Seed and the options. It checks
 * that atoms start at their cells, that each atom links to four neighbours with wrapping, and that
 * Create makes two draws per link, in link order and nowhere else. Create must refuse sizes or
 * radii it cannot make before drawing anything. For Update it checks negative sizes, thread
 * counts, helper threads falling asleep, running when no thread can start, and allocations.
 * DrawsAfterSeed replays the generator from a seed to give the draws each link should have
 * received.
 */
#include "pattern/atom_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/pattern/map_test_support.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/other_threads.h"
#include "tests/support/thread_start_refusal.h"

namespace {

// One link's pair of draws: its strength, narrowed to float, and r, which decides whether the link
// starts broken.
struct Draw {
  float strength;
  std::int32_t r;
};

// The two draws of each link, made straight from the generator after seeding;
// the generator's state afterwards goes to finalState.
std::vector<Draw> DrawsAfterSeed(std::int32_t seed, std::size_t links, std::int32_t& finalState) {
  // The replay only lines up with the map when it starts from the same seed the map used.
  platform::SeedRandom(seed);
  std::vector<Draw> draws;
  for (std::size_t k = 0; k < links; ++k) {
    const auto strength = static_cast<float>(platform::RandomDouble(MinStrength, 1.0));
    // Strength is drawn first and r second. The map's stored strength is compared below with this
    // float widened to double.
    draws.push_back({strength, platform::RandomInt(1000, 1)});
  }
  finalState = platform::RandomState();
  return draws;
}

// A broken link holds a strength of exactly 0.0.
std::size_t BrokenLinks(const TAtomMap& map) {
  const std::vector<double>& strengths = map.Links().str;
  return static_cast<std::size_t>(std::count(strengths.begin(), strengths.end(), 0.0));
}

using AtomMapTest = MapTest;

TEST_F(AtomMapTest, DefaultMapGivesItsFirstLinksTheirSeededDrawsAndBreaks94) {
  // 50 x 50 atoms with four links each make 10000 links.
  const auto map = CreateOrFail(50, 50);
  ASSERT_EQ(map->Links().size(), 10000u);
  std::int32_t state = 0;
  const std::vector<Draw> draws = DrawsAfterSeed(42, 10000, state);
  struct Check {
    int link, x1, y1, x2, y2;
    float strength;
    std::int32_t r;
  };
  // Link 4 x atom + j goes from an atom to its j-th neighbour. Link 3's partner, (1, 49), is (1,
  // -1) wrapped, and link 4 starts atom 1.
  const Check checks[] = {
      {0, 0, 0, 1, 0, 0.900377631f, 28},   {1, 0, 0, 0, 1, 0.961655796f, 516}, {2, 0, 0, 1, 1, 0.916823566f, 45},
      {3, 0, 0, 1, 49, 0.981458843f, 443}, {4, 1, 0, 2, 0, 0.927449524f, 4},
  };
  const AtomLinks& links = map->Links();
  for (const Check& c : checks) {
    // Atoms are numbered y x w + x.
    EXPECT_EQ(links.a1[c.link], static_cast<std::uint32_t>(c.y1 * 50 + c.x1)) << "link " << c.link;
    EXPECT_EQ(links.a2[c.link], static_cast<std::uint32_t>(c.y2 * 50 + c.x2)) << "link " << c.link;
    EXPECT_EQ(links.str[c.link], static_cast<double>(c.strength)) << "link " << c.link;
    EXPECT_EQ(draws[c.link].r, c.r) << "link " << c.link;
  }
  const auto firstBroken = std::find(links.str.begin(), links.str.end(), 0.0) - links.str.begin();
  // Link 29 is atom 7's second link, from (7, 0) to (7, 1), and its r of 998 leaves it broken.
  ASSERT_EQ(firstBroken, 29);
  EXPECT_EQ(links.a1[29], 7u);
  EXPECT_EQ(links.a2[29], 57u);
  EXPECT_EQ(draws[29].r, 998);
  EXPECT_EQ(BrokenLinks(*map), 94u);
  map->Update();
  EXPECT_EQ(BrokenLinks(*map), 94u) << "with the defaults no link breaks in the first step";
}

struct Size {
  int w, h;
};

// Lets gtest print a parameter as "w x h".
void PrintTo(const Size& s, std::ostream* out) { *out << s.w << " x " << s.h; }

class MapSizeTest : public MapTest, public testing::WithParamInterface<Size> {};

TEST_P(MapSizeTest, LinkKGetsDraws2kPlus1And2kPlus2WhateverTheWidth) {
  BrokenPerMille = 500;  // so that the second draw shows in every link
  const auto [w, h] = GetParam();
  const auto map = CreateOrFail(w, h);
  std::int32_t stateAfterDraws = 0;
  const std::vector<Draw> draws = DrawsAfterSeed(Seed, map->Links().size(), stateAfterDraws);
  for (std::size_t k = 0; k < draws.size(); ++k) {
    // At 500 a link starts broken exactly when its r is above 500; otherwise it keeps its drawn
    // strength.
    const double expected = draws[k].r > 500 ? 0.0 : static_cast<double>(draws[k].strength);
    ASSERT_EQ(map->Links().str[k], expected) << "link " << k;
  }
  // The generator's state must match the replay's exactly, so Create makes no other draw.
  EXPECT_EQ(platform::RandomState(), stateAfterDraws) << "no draw before, between or after the links' draws";
}

TEST_P(MapSizeTest, AtomsStartAtTheirCellsAndLinksJoinTheFourNeighbours) {
  const auto [w, h] = GetParam();
  const auto map = CreateOrFail(w, h);
  ASSERT_EQ(map->Atoms().size(), static_cast<std::size_t>(w * h));
  ASSERT_EQ(map->Links().size(), static_cast<std::size_t>(4 * w * h));
  const int neighbour[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int atom = y * w + x;
      EXPECT_EQ(map->Atoms()[atom].x, x);
      EXPECT_EQ(map->Atoms()[atom].y, y);
      for (int j = 0; j < 4; ++j) {
        const int k = 4 * atom + j;
        // Adding w before % w keeps the -1 neighbour non-negative: on height 5, y = 0 with offset
        // -1 gives (0 - 1 + 5) % 5 = 4.
        const int x2 = (x + neighbour[j][0] + w) % w;
        const int y2 = (y + neighbour[j][1] + h) % h;
        EXPECT_EQ(map->Links().a1[k], static_cast<std::uint32_t>(atom));
        EXPECT_EQ(map->Links().a2[k], static_cast<std::uint32_t>(y2 * w + x2)) << "link " << j << " of cell " << x << ", " << y;
        // On a map one or two atoms wide or high, neighbours across the edge are at distance 0 or 1.
        const double dx = w == 1 ? 0 : neighbour[j][0];
        const double dy = h == 1 ? 0 : neighbour[j][1];
        EXPECT_EQ(map->Links().ln0[k], std::sqrt(dx * dx + dy * dy)) << "link " << j << " of cell " << x << ", " << y;
      }
    }
  }
}

// The sizes include maps one or two atoms wide or high, where a neighbour across the edge is the
// atom itself or an adjacent one.
INSTANTIATE_TEST_SUITE_P(Sizes, MapSizeTest,
                         testing::Values(Size{50, 50}, Size{13, 4}, Size{1, 5}, Size{5, 1}, Size{2, 3}, Size{3, 2},
                                         Size{1, 1}, Size{2, 2}));

// Row 0 of the 7-wide map is links 0 to 27, the same as the 50-wide map's first 28 links. Row 1
// starts at link 28 in the narrow map but at link 200 in the wide one.
TEST_F(AtomMapTest, FirstRowsOfMapsOfDifferentWidthShareTheirDraws) {
  const auto wide = CreateOrFail(50, 50);
  const auto narrow = CreateOrFail(7, 50);
  const auto strength = [](const TAtomMap& map, int x, int y, int j) { return map.Links().str[4 * (y * map.w + x) + j]; };
  int differing = 0;
  for (int x = 0; x < 7; ++x) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(strength(*wide, x, 0, j), strength(*narrow, x, 0, j)) << "cell " << x << ", 0";
      differing += strength(*wide, x, 1, j) != strength(*narrow, x, 1, j);
    }
  }
  EXPECT_GT(differing, 20) << "from the second row on, the cells' links have other draws";
}

TEST_F(AtomMapTest, ZeroOrOneNegativeSizeGivesAnEmptyNetworkAndStillTheImage) {
  // With one side 0 or exactly one side negative there are no atoms, no links and no draws, yet
  // the disc image is still made.
  for (const Size size : {Size{0, 5}, Size{5, 0}, Size{0, 0}, Size{-3, 4}, Size{4, -3}}) {
    const auto map = CreateOrFail(size.w, size.h);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->Atoms().empty());
    EXPECT_TRUE(map->Links().empty());
    ASSERT_NE(map->img, nullptr);
    EXPECT_EQ(map->img->width, 30);
    EXPECT_EQ(platform::RandomState(), Seed) << "no draw";
    map->Update();
    // Update leaves the sizes as given, even though they are not positive.
    EXPECT_EQ(map->w, size.w);
    EXPECT_EQ(map->h, size.h);
  }
}

TEST_F(AtomMapTest, TwoNegativeSizesGiveAtomsWithoutLinks) {
  // -2 x -3 gives six atoms but no links. For example, x = 1 moves to fmod(1 - 2, -2) = -1, and y
  // = -2 to fmod(-2 - 3, -3) = -2.
  const auto map = CreateOrFail(-2, -3);
  EXPECT_TRUE(map->Links().empty());
  EXPECT_EQ(platform::RandomState(), Seed) << "no draw";
  const std::vector<AtomPosition> start = {{0, 0}, {1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}};
  // Moving adds nothing and takes the remainder of (p + size) by the negative size.
  const std::vector<AtomPosition> moved = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}, {0, -2}, {-1, -2}};
  ASSERT_EQ(map->Atoms().size(), start.size());
  for (std::size_t i = 0; i < start.size(); ++i) {
    EXPECT_EQ(map->Atoms()[i].x, start[i].x) << "atom " << i;
    EXPECT_EQ(map->Atoms()[i].y, start[i].y) << "atom " << i;
  }
  map->Update();
  for (std::size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(map->Atoms()[i].x, moved[i].x) << "atom " << i;
    EXPECT_EQ(map->Atoms()[i].y, moved[i].y) << "atom " << i;
  }
}

TEST_F(AtomMapTest, BrokenAndMinStrengthAtTheirEdgesBreakNoneOrAllAndStillDrawTwiceALink) {
  struct Case {
    std::int32_t broken;
    float minStrength;
    std::size_t expectedBroken;
  };
  // A 10 x 10 map has 400 links. 0 and below break none; 1000 and INT32_MAX break all.
  for (const Case c : {Case{0, 0.9f, 0}, Case{-5, 0.9f, 0}, Case{1000, 0.9f, 400}, Case{INT32_MIN, 0.9f, 0},
                       Case{INT32_MAX, 0.9f, 400}, Case{0, 1.0f, 0}}) {
    BrokenPerMille = c.broken;
    MinStrength = c.minStrength;
    const auto map = CreateOrFail(10, 10);
    const std::int32_t stateAfterMap = platform::RandomState();
    EXPECT_EQ(BrokenLinks(*map), c.expectedBroken) << "BROKEN:" << c.broken;
    std::int32_t stateAfterDraws = 0;
    DrawsAfterSeed(Seed, 400, stateAfterDraws);
    // Replaying 400 link draws must end at the same state whatever was broken, so every link draws
    // both values.
    EXPECT_EQ(stateAfterMap, stateAfterDraws) << "both draws are made for every link";
  }
  // MinStrength 1 gives every link exactly 1. With 2, the range is reversed and strengths fall
  // between 1 and 2.
  MinStrength = 1;
  BrokenPerMille = 0;
  const auto one = CreateOrFail(10, 10);
  for (double strength : one->Links().str) EXPECT_EQ(strength, 1);
  MinStrength = 2;
  const auto two = CreateOrFail(10, 10);
  for (double strength : two->Links().str) {
    EXPECT_GE(strength, 1);
    EXPECT_LE(strength, 2);
  }
}

// MapSizeProblem takes w x h and 4 x w x h outside 32-bit int as problems. 65536 squared wraps to
// 0 in 32 bits, so the product must be computed wider. 4 x 536870912 is 2 to the 31st, just past
// the int range, while 536870911 gives 2 to the 31st minus 4. -32768 x -16384 is refused too,
// although two negative sizes make no links.
TEST(MapSizeProblemTest, RefusesSizesBeyond32Bits) {
  struct Case {
    int w, h;
    std::optional<std::string> because;  // nothing: the map can be made
  };
  const std::vector<Case> cases = {
      {100000, 100000, "the product of RESX and RESY, 10000000000, leaves the 32-bit range"},
      {2000000000, -2, "the product of RESX and RESY, -4000000000, leaves the 32-bit range"},
      {-100000, 100000, "the product of RESX and RESY, -10000000000, leaves"},
      {65536, 65536, "the product of RESX and RESY, 4294967296, leaves"},  // 0 in 32 bits
      {1, 536870912, "its number of links, 4 x RESX x RESY, 2147483648, leaves the 32-bit range"},
      {-32768, -16384, "4 x RESX x RESY, 2147483648, leaves"},  // links or not
      {1, 536870911, std::nullopt},
      {23170, 23170, std::nullopt},
      {-1000, -1000, std::nullopt},  // atoms without links
      {0, 1000, std::nullopt},
      {1000, -1000, std::nullopt},
  };
  // std::nullopt means the size must raise no problem; otherwise the message must contain the
  // given text.
  for (const Case& c : cases) ExpectMapProblem(MapSizeProblem(c.w, c.h), c.w, c.h, c.because);
}

TEST_F(AtomMapTest, RefusesSizesBeyond32BitsWithoutMakingAnything) {
  for (const auto& [w, h] : {std::pair{100000, 100000}, std::pair{2000000000, -2}, std::pair{1, 536870912}}) {
    const CreatedAtomMap created = Create(w, h);
    EXPECT_EQ(created.map, nullptr);
    const std::string names = "RESX:" + std::to_string(w) + " x RESY:" + std::to_string(h);
    EXPECT_NE(created.problem.find(names), std::string::npos) << created.problem;
    EXPECT_NE(created.problem.find("leaves the 32-bit range"), std::string::npos) << created.problem;
    // The generator still holds Seed, so refusal comes before any draw.
    EXPECT_EQ(platform::RandomState(), Seed) << "refused before any draw";
  }
}

TEST_F(AtomMapTest, DiscImageThatCannotBeMadeRefusesTheMap) {
  // Each of these radii makes Create fail, and its problem names RADIUS: with the value followed
  // by a space.
  for (const std::int32_t radius : {2147483647, 1073741824, 10000}) {
    Radius = radius;
    const CreatedAtomMap created = Create(5, 5);
    EXPECT_EQ(created.map, nullptr);
    EXPECT_NE(created.problem.find("RADIUS:" + std::to_string(radius) + " "), std::string::npos) << created.problem;
  }
  for (const std::int32_t radius : {0, -5}) {
    Radius = radius;
    const auto map = CreateOrFail(5, 5);
    ASSERT_NE(map->img, nullptr);
    EXPECT_EQ(map->img->width, 0) << "a negative radius draws nothing, as 0 does";
  }
  Radius = 15;
  const auto map = CreateOrFail(5, 5);
  EXPECT_EQ(map->img->width, 30);
  // The centre pixel (15, 15) has its alpha at byte (15 x 30 + 15) x 4 + 3, counting on rows of
  // exactly 30 x 4 bytes.
  EXPECT_EQ(map->img->frames.at(0).pixmap.bytes.at((15 * 30 + 15) * 4 + 3), 255) << "the disc's centre is opaque";
}

TEST_F(AtomMapTest, SmallMapsStepOnOneThreadLargeOnesOnEveryCore) {
  // hardware_concurrency may return 0, so at least one core is counted.
  EXPECT_EQ(CreateOrFail(50, 50)->Threads(), 1);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(CreateOrFail(400, 400)->Threads(), cores);
}

// Between the steps of the frames the processors belong to the drawing: the
// step's helpers spin for a moment at most, then sleep. What falling asleep
// costs is not theirs to set: before it sleeps, the C++ library yields a few
// times, and on a busy machine each yield switches to another process at a
// price. So the window starts once every helper is asleep, and one that sleeps
// is charged nothing in it; a helper that spins on is still running when the
// wait gives up, and spends the whole window.
TEST_F(AtomMapTest, StepHelpersSleepSoonAfterAStep) {
  const auto map = CreateOrFail(160, 120);
  // Asks for four threads, so the step uses helpers even though the map is small.
  map->UseThreads(4);
  map->Update();
  AwaitOtherThreadsAsleep(std::chrono::seconds(1));
  const auto asleep = OtherThreadsProcessorTime();
  // An empty list means no other thread exists, so there is nothing to measure.
  ASSERT_FALSE(asleep.empty()) << "the step ran on the calling thread alone";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto later = OtherThreadsProcessorTime();
  for (const auto& [thread, spent] : asleep) {
    const auto now = later.find(thread);
    if (now != later.end()) {  // else it has ended
      // Each sleeping helper may spend less than 1 ms of processor time over the 100 ms window.
      EXPECT_LT(now->second - spent, std::chrono::milliseconds(1)) << "thread " << thread;
    }
  }
}

// A process that cannot start threads steps a map shared among threads on its
// own thread, to the same bits, and goes on.
TEST_F(AtomMapTest, StepsOnTheCallingThreadWhenNoHelperCanStart) {
  // The threadsafe style re-runs the test binary for the child, so the refusal to start threads
  // stays inside the child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr int kSteps = 20;
  // The reference run, made in this process without UseThreads.
  const auto single = CreateOrFail(60, 40);
  for (int step = 0; step < kSteps; ++step) single->Update();
  EXPECT_EXIT(
      {
        RefuseThreadStartsForGood();
        const auto map = CreateOrFail(60, 40);
        map->UseThreads(4);
        for (int step = 0; step < kSteps; ++step) map->Update();
        std::_Exit(map->Threads() == 1 && SameBytes(map->Atoms(), single->Atoms()) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(AtomMapTest, UpdateAllocatesNothing) {
  const auto map = CreateOrFail(60, 40);
  for (int threads : {1, 4}) {
    map->UseThreads(threads);
    // The first step after UseThreads comes before the count, so whatever it allocates is left
    // out.
    map->Update();
    const std::size_t before = AllocationsSoFar();
    for (int step = 0; step < 20; ++step) map->Update();
    EXPECT_EQ(AllocationsSoFar(), before) << threads << " threads";
  }
}

}  // namespace
