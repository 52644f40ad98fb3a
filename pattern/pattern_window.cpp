#include "pattern/pattern_window.h"

#include <memory>
#include <vector>

#include "pattern/atom_map.h"
#include "pattern/memory_need.h"
#include "pattern/options.h"
#include "pattern/pattern_frames.h"
#include "pattern/picture_save.h"
#include "platform/graphics_window.h"
#include "platform/memory_bounds.h"
#include "platform/program.h"
#include "platform/random.h"

namespace {

constexpr float kFramesPerSecond = 50.0f;

// Escape first: the close request is read, and cleared, only while Escape is not held.
bool LoopEnds() { return platform::IsKeyDown(platform::kEscapeKey) || platform::ConsumeCloseRequest(); }

// A key held down repeats: an Escape that ended the loop and is still held
// when the save dialog opens would cancel the dialog, and the picture be lost.
void WaitForEscapeRelease(platform::TickTimer& timer) {
  while (platform::IsKeyDown(platform::kEscapeKey)) timer.WaitForTimerTick();
}

}  // namespace

void RunPatternWindow() {
  ParseOptions();
  platform::SeedRandom(Seed);
  // Refused before the window opens, so that nothing shows for a run that cannot be.
  const std::vector<platform::MemoryBound> bounds = platform::MemoryBounds();
  if (auto problem = RunMemoryProblem(ResX, ResY, OutWidth, OutHeight, ThisMachine(), bounds)) {
    platform::RaiseRuntimeError(*problem);
  }
  SetUpAllocatorForFrames();
  const auto window = platform::OpenGraphicsWindow(OutWidth, OutHeight);
  platform::DrawingLayer& drawing = window->Drawing();
  auto timer = platform::CreateTickTimer(kFramesPerSecond);
  const auto map = CreateAtomMapOrEnd(ResX, ResY, drawing);
  PatternFrames frames(*map, drawing);
  frames.PreRun();
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  while (!LoopEnds()) {
    frames.ShowFrame();
    timer->WaitForTimerTick();
  }
  if (SaveOnExit != 0) {
    WaitForEscapeRelease(*timer);
    timer.reset();  // the dialog needs no frames: nothing wakes the program meanwhile
    SavePicture(frames, drawing);
  }
  platform::ExitProgram();
}
