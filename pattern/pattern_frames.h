#pragma once

#include <cstdint>

#include "pattern/atom_map.h"
#include "platform/drawing_layer.h"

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
