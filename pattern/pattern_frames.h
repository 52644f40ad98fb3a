#pragma once

#include <cstdint>

#include "pattern/atom_map.h"
#include "platform/drawing_layer.h"

// How many simulation steps run, and when, for the RUNS and SLOW settings:
// RUNS 0 steps in every frame; RUNS above 0 runs all its steps before the
// first frame, or with SLOW one in each of the first RUNS frames; a negative
// RUNS never steps.

// Steps performed back to back before the first frame.
std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow);

// Whether the frame that finds stepsDone steps performed in earlier frames steps once more.
bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone);

// Sets the allocator for the frames: the memory the drawing frees at the end
// of a frame is kept for the next one, and all threads share one heap, so that
// the process reserves little more address space than it uses. Call before
// any thread starts (an arena once made stays) and before the window opens.
void SetUpAllocatorForFrames();

// The frames of a run: the map stepped as RUNS and SLOW say and drawn into a
// window of OUTW x OUTH pixels. Keeps the count of steps performed in frames.
class PatternFrames {
 public:
  PatternFrames(TAtomMap& map, platform::DrawingLayer& drawing);

  // The steps due before the first frame, back to back, drawing nothing.
  void PreRun();

  // One frame: the back buffer cleared, a step when one is due, the map drawn
  // and the back buffer shown without waiting for the vertical retrace.
  void ShowFrame();

  // The last frame shown drawn again into the back buffer, without a step and
  // without showing it: the picture to save.
  void Redraw();

 private:
  void DrawMap();

  TAtomMap& map_;
  platform::DrawingLayer& drawing_;
  std::int32_t stepCounter_ = 0;
};
