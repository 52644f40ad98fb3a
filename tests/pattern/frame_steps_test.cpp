#include "pattern/pattern_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

}  // namespace
