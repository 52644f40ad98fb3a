#include "pattern/pattern_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/pattern/map_test_support.h"
#include "tests/support/scratch_folder.h"

namespace {

// Steps a run of the given number of frames performs, before and in its frames.
struct StepCount {
  std::int32_t before;
  std::int32_t inFrames;
};

StepCount CountSteps(std::int32_t runs, std::int32_t slow, int frames) {
  StepCount count{StepsBeforeFirstFrame(runs, slow), 0};
  for (int frame = 0; frame < frames; ++frame) {
    if (StepsInFrame(runs, slow, count.inFrames)) ++count.inFrames;
  }
  return count;
}

TEST(FrameStepsTest, StepsByRunsAndSlow) {
  struct Case {
    std::int32_t runs, slow;
    int frames;
    std::int32_t before, inFrames;
  };
  const std::vector<Case> cases = {
      {0, 0, 250, 0, 250},       // one step in every frame, without end
      {0, 1, 250, 0, 250},       // SLOW changes nothing without RUNS
      {100, 0, 250, 100, 0},     // all steps before the first frame
      {100, 1, 250, 0, 100},     // one in each of the first 100 frames
      {100, 1, 40, 0, 40},       // fewer when the loop ends sooner
      {-5, 0, 250, 0, 0},        // the starting grid, without SLOW
      {-5, 1, 250, 0, 0},        // and with it
      {INT32_MAX, 0, 3, INT32_MAX, 0},
  };
  for (const Case& c : cases) {
    const StepCount count = CountSteps(c.runs, c.slow, c.frames);
    EXPECT_EQ(count.before, c.before) << "RUNS " << c.runs << " SLOW " << c.slow;
    EXPECT_EQ(count.inFrames, c.inFrames) << "RUNS " << c.runs << " SLOW " << c.slow;
  }
}

constexpr int kMapSize = 6;

constexpr WindowState kSeen{true, false};
constexpr WindowState kUncovered{true, true};
constexpr WindowState kHidden{false, false};

using Positions = std::vector<std::pair<double, double>>;

Positions AtomsOf(const TAtomMap& map) {
  Positions positions;
  for (const AtomPosition& atom : map.Atoms()) positions.emplace_back(atom.x, atom.y);
  return positions;
}

class PatternFramesTest : public MapTest {
 protected:
  // Where the atoms of a fresh map stand after `steps` steps.
  Positions AfterSteps(int steps) {
    const auto map = CreateOrFail(kMapSize, kMapSize);
    for (int step = 0; step < steps; ++step) map->Update();
    return AtomsOf(*map);
  }
};

TEST_F(PatternFramesTest, StepsBeforeAndInTheFramesAsRunsAndSlowSay) {
  struct Case {
    std::int32_t runs, slow;
    int frames, steps;
  };
  const std::vector<Case> cases = {
      {0, 0, 3, 3}, {0, 1, 3, 3}, {5, 0, 3, 5}, {5, 0, 0, 5}, {2, 1, 4, 2}, {4, 1, 3, 3}, {-1, 0, 3, 0}, {-1, 1, 3, 0},
  };
  ASSERT_NE(AfterSteps(4), AfterSteps(5)) << "every step must move the atoms for the counts to show";
  for (const Case& c : cases) {
    Runs = c.runs;
    Slow = c.slow;
    const auto map = CreateOrFail(kMapSize, kMapSize);
    PatternFrames frames(*map, drawing_);
    frames.PreRun();
    for (int frame = 0; frame < c.frames; ++frame) frames.ShowFrame(kSeen);
    EXPECT_EQ(AtomsOf(*map), AfterSteps(c.steps)) << "RUNS:" << c.runs << " SLOW " << c.slow << ", " << c.frames << " frames";
  }
}

TEST_F(PatternFramesTest, AFrameClearsDrawsEveryAtomNineTimesAndPresents) {
  const auto map = CreateOrFail(kMapSize, kMapSize);
  PatternFrames frames(*map, drawing_);
  frames.PreRun();
  EXPECT_EQ(drawing_.clears + drawing_.presents + static_cast<int>(drawing_.draws.size()), 0) << "the pre-run draws nothing";
  frames.ShowFrame(kSeen);
  EXPECT_EQ(drawing_.clears, 1);
  EXPECT_EQ(drawing_.draws.size(), 9u * kMapSize * kMapSize);
  EXPECT_EQ(drawing_.presents, 1);
}

// What the frames drew and showed so far.
struct Drawn {
  int clears, draws, presents;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << d.clears << " clears, " << d.draws << " draws, " << d.presents << " presents";
}

Drawn DrawnBy(const RecordingDrawingLayer& drawing) {
  return {drawing.clears, static_cast<int>(drawing.draws.size()), drawing.presents};
}

constexpr int kDrawsAFrame = 9 * kMapSize * kMapSize;

TEST_F(PatternFramesTest, AStandingPictureIsDrawnOnlyInTheFirstFrameAndShownOnlyWhenTheWindowAsks) {
  for (const std::int32_t runs : {100, -1}) {
    Runs = runs;
    RecordingDrawingLayer drawing;
    const auto map = CreateOrFail(kMapSize, kMapSize);
    PatternFrames frames(*map, drawing);
    frames.PreRun();
    frames.ShowFrame(kSeen);
    EXPECT_EQ(DrawnBy(drawing), (Drawn{1, kDrawsAFrame, 1})) << "RUNS:" << runs;
    for (int frame = 0; frame < 50; ++frame) frames.ShowFrame(kSeen);
    EXPECT_EQ(DrawnBy(drawing), (Drawn{1, kDrawsAFrame, 1})) << "RUNS:" << runs << ": a standing picture drawn again";
    frames.ShowFrame(kUncovered);
    frames.ShowFrame(kHidden);
    frames.ShowFrame(kUncovered);
    EXPECT_EQ(DrawnBy(drawing), (Drawn{1, kDrawsAFrame, 3})) << "RUNS:" << runs << ": only shown again, and not while hidden";
  }
}

// SLOW's steps, and RUNS:0's, run while the window is hidden, and draw nothing
// until it is seen again: then once, the map as the steps left it.
TEST_F(PatternFramesTest, AHiddenWindowStepsButDrawsNothingUntilItIsSeenAgain) {
  struct Case {
    std::int32_t runs, slow;
  };
  for (const Case c : {Case{0, 0}, Case{10, 1}}) {
    Runs = c.runs;
    Slow = c.slow;
    RecordingDrawingLayer drawing;
    const auto map = CreateOrFail(kMapSize, kMapSize);
    PatternFrames frames(*map, drawing);
    frames.ShowFrame(kSeen);
    for (int frame = 0; frame < 3; ++frame) frames.ShowFrame(kHidden);
    EXPECT_EQ(AtomsOf(*map), AfterSteps(4)) << "RUNS:" << c.runs;
    EXPECT_EQ(DrawnBy(drawing), (Drawn{1, kDrawsAFrame, 1})) << "RUNS:" << c.runs;
    frames.ShowFrame(kUncovered);
    EXPECT_EQ(DrawnBy(drawing), (Drawn{2, 2 * kDrawsAFrame, 2})) << "RUNS:" << c.runs << ": drawn and shown once";
    EXPECT_EQ(AtomsOf(*map), AfterSteps(5)) << "RUNS:" << c.runs;
  }
}

TEST_F(PatternFramesTest, TheRedrawShowsTheLastFrameAgainWithoutAStepAndUnpresented) {
  const auto map = CreateOrFail(kMapSize, kMapSize);
  PatternFrames frames(*map, drawing_);
  frames.ShowFrame(kSeen);
  const std::vector<RecordingDrawingLayer::Draw> lastFrame = drawing_.draws;
  drawing_.draws.clear();
  frames.Redraw();
  EXPECT_EQ(AtomsOf(*map), AfterSteps(1));
  EXPECT_EQ(drawing_.clears, 2);
  EXPECT_EQ(drawing_.presents, 1);
  ASSERT_EQ(drawing_.draws.size(), lastFrame.size());
  for (std::size_t i = 0; i < lastFrame.size(); ++i) {
    EXPECT_EQ(drawing_.draws[i].x, lastFrame[i].x) << "draw " << i;
    EXPECT_EQ(drawing_.draws[i].y, lastFrame[i].y) << "draw " << i;
  }
}

// The window's size scales the positions, each axis by its own; the disc is
// drawn from RADIUS before its centre, with ALPHA.
TEST_F(PatternFramesTest, FramesDrawTheMapIntoAWindowOfOutWidthByOutHeight) {
  Runs = -1;
  OutWidth = 300;
  OutHeight = 200;
  Radius = 4;
  Alpha = 0.5f;
  const auto map = CreateOrFail(10, 10);
  PatternFrames frames(*map, drawing_);
  frames.ShowFrame(kSeen);
  ASSERT_EQ(drawing_.draws.size(), 900u);
  // Atom 11 at cell (1, 1): its own tile, then one map width to the right, then one map height down.
  const struct {
    std::size_t draw;
    float x, y;
  } corners[] = {{9 * 11 + 4, 26, 16}, {9 * 11 + 5, 326, 16}, {9 * 11 + 7, 26, 216}};
  for (const auto& c : corners) {
    EXPECT_EQ(drawing_.draws[c.draw].x, c.x) << "draw " << c.draw;
    EXPECT_EQ(drawing_.draws[c.draw].y, c.y) << "draw " << c.draw;
    EXPECT_EQ(drawing_.draws[c.draw].image, map->img.get());
  }
  EXPECT_EQ(drawing_.alpha, 0.5f);
}

TEST(InitialPathTest, IsTheFolderOutputInTheCurrentDirectory) {
  const ScratchFolder folder;
  EXPECT_EQ(PictureInitialPath(), std::filesystem::current_path().generic_string() + "/output/");
}

TEST(InitialPathTest, AtTheRootHasTwoSlashesInARow) {
  const ScratchFolder folder;
  std::filesystem::current_path("/");
  EXPECT_EQ(PictureInitialPath(), "//output/");
}

using PictureSaveTest = MapTest;

TEST_F(PictureSaveTest, APictureThatCannotBeHadEndsTheProgramNamingThePathAndWhatWasMissing) {
  OutWidth = 300;
  OutHeight = 200;
  drawing_.largestImageSide = 100;  // refuses the picture's image, as a lack of memory does
  const auto map = CreateOrFail(6, 6);
  PatternFrames frames(*map, drawing_);
  EXPECT_EXIT(WritePicture(frames, drawing_, "/pictures/pattern.png"), testing::ExitedWithCode(255),
              "^cannot write the picture file /pictures/pattern\\.png: out of memory: 240000 bytes for the picture of "
              "OUTW:300 x OUTH:200 pixels could not be had");
}

}  // namespace
