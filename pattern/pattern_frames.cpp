#include "pattern/pattern_frames.h"

#include <malloc.h>

#include "pattern/options.h"

std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow) { return runs > 0 && slow == 0 ? runs : 0; }

bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone) {
  return runs == 0 || (stepsDone < runs && slow != 0);
}

// A software renderer frees the memory it sorts a frame's triangles into when
// the frame is done and takes it again for the next one. With glibc's default
// thresholds that memory may go back to the system and return through page
// faults every frame, costing a third of a frame's time; these are the values
// glibc itself settles on once it has seen a large block freed.
//
// Every thread that allocates would otherwise get a heap of its own, each
// reserving 64 MiB of address space of which it touches a few pages: with the
// renderer's threads that made 1.5 GB reserved for 105 MB used, which an
// address-space limit refuses. One heap for all of them reserves only what is
// used; the threads allocate little and seldom, so they hardly ever wait for it.
void SetUpAllocatorForFrames() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

PatternFrames::PatternFrames(TAtomMap& map, platform::DrawingLayer& drawing) : map_(map), drawing_(drawing) {}

void PatternFrames::PreRun() {
  for (std::int32_t step = StepsBeforeFirstFrame(Runs, Slow); step > 0; --step) map_.Update();
}

// The counter matters only with RUNS other than 0, where it never passes RUNS;
// with RUNS 0 it stays put, so that a run of any length cannot overflow it.
void PatternFrames::ShowFrame() {
  drawing_.ClearBackBuffer();
  if (StepsInFrame(Runs, Slow, stepCounter_)) {
    map_.Update();
    if (Runs != 0) ++stepCounter_;
  }
  DrawMap();
  drawing_.PresentBackBuffer(0);
}

void PatternFrames::Redraw() {
  drawing_.ClearBackBuffer();
  DrawMap();
}

void PatternFrames::DrawMap() { map_.Draw(static_cast<float>(OutWidth), static_cast<float>(OutHeight), drawing_); }
