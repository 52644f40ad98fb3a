#include "pattern/pattern_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pattern/memory_need.h"
#include "pattern/options.h"
#include "platform/file_dialog.h"
#include "platform/graphics_window.h"
#include "platform/memory_bounds.h"
#include "platform/png_file.h"
#include "platform/program.h"
#include "platform/random.h"

namespace {

constexpr float kFramesPerSecond = 50.0f;
constexpr int kCompressionLevel = 5;

// Escape first: the close request is read, and cleared, only while Escape is not held.
bool LoopEnds() { return platform::IsKeyDown(platform::kEscapeKey) || platform::ConsumeCloseRequest(); }

// A key held down repeats: an Escape that ended the loop and is still held
// when the save dialog opens would cancel the dialog, and the picture be lost.
void WaitForEscapeRelease(platform::TickTimer& timer) {
  while (platform::IsKeyDown(platform::kEscapeKey)) timer.WaitForTimerTick();
}

// While the dialog is open: the events handled answer the window manager's
// pings, an uncovered window shows the picture it holds, and a close request
// changes nothing.
void KeepWindowAlive(platform::DrawingLayer& drawing) {
  (void)platform::ConsumeCloseRequest();
  if (platform::ConsumeShowRequest() && platform::IsWindowVisible()) drawing.PresentBackBuffer(0);
}

std::string ChosenPath(platform::DrawingLayer& drawing) {
  return platform::ShowFileDialog("Save Pattern...", ".png - portable network graphic:png",
                                  platform::FileDialogMode::Save, PictureInitialPath(),
                                  [&drawing] { KeepWindowAlive(drawing); });
}

std::unique_ptr<platform::Image> PictureImage(platform::DrawingLayer& drawing, const std::string& path) {
  auto image = drawing.CreateBlankImage(OutWidth, OutHeight, 1, platform::ImageFlags::kPlain);
  if (!image) {
    const std::uint64_t bytes = 4 * std::uint64_t(OutWidth) * std::uint64_t(OutHeight);
    platform::RaiseRuntimeError("cannot write the picture file " + path + ": out of memory: " + std::to_string(bytes) +
                                " bytes for the picture of OUTW:" + std::to_string(OutWidth) +
                                " x OUTH:" + std::to_string(OutHeight) +
                                " pixels could not be had, or it is larger than the graphics system can read back");
  }
  return image;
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
  const auto timer = platform::CreateTickTimer(kFramesPerSecond);
  const auto map = CreateAtomMapOrEnd(ResX, ResY, drawing);
  PatternFrames frames(*map, drawing);
  frames.PreRun();
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  while (!LoopEnds()) {
    frames.ShowFrame(CurrentWindowState());
    timer->WaitForTimerTick();
  }
  if (SaveOnExit != 0) {
    WaitForEscapeRelease(*timer);
    SavePicture(frames, drawing);
  }
  platform::ExitProgram();
}

WindowState CurrentWindowState() { return {platform::IsWindowVisible(), platform::ConsumeShowRequest()}; }

std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow) { return runs > 0 && slow == 0 ? runs : 0; }

bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone) {
  return runs == 0 || (stepsDone < runs && slow != 0);
}

PatternFrames::PatternFrames(TAtomMap& map, platform::DrawingLayer& drawing) : map_(map), drawing_(drawing) {}

void PatternFrames::PreRun() {
  for (std::int32_t step = StepsBeforeFirstFrame(Runs, Slow); step > 0; --step) map_.Update();
}

// The counter matters only with RUNS other than 0, where it never passes RUNS;
// with RUNS 0 it stays put, so that a run of any length cannot overflow it.
void PatternFrames::ShowFrame(WindowState window) {
  if (StepsInFrame(Runs, Slow, stepCounter_)) {
    map_.Update();
    if (Runs != 0) ++stepCounter_;
    mapChangedSinceDrawn_ = true;
  }
  if (!window.visible) return;
  const bool drawn = mapChangedSinceDrawn_;
  if (drawn) Redraw();
  if (drawn || window.mustShowAgain) drawing_.PresentBackBuffer(0);
}

void PatternFrames::Redraw() {
  drawing_.ClearBackBuffer();
  DrawMap();
  mapChangedSinceDrawn_ = false;
}

void PatternFrames::DrawMap() { map_.Draw(static_cast<float>(OutWidth), static_cast<float>(OutHeight), drawing_); }

std::string PictureInitialPath() { return platform::WorkingDirectory() + "/output/"; }

// Drawn before the dialog too, so that a window uncovered meanwhile shows the
// last frame even when it was hidden as the loop ended.
void SavePicture(PatternFrames& frames, platform::DrawingLayer& drawing) {
  frames.Redraw();
  const std::string path = ChosenPath(drawing);
  if (!path.empty()) WritePicture(frames, drawing, path);
}

void WritePicture(PatternFrames& frames, platform::DrawingLayer& drawing, const std::string& path) {
  frames.Redraw();
  const auto image = PictureImage(drawing, path);
  drawing.CopyBackBufferToImage(*image, 0, 0, 0);
  const platform::Pixmap& pixels = drawing.LockImagePixels(*image, 0, true, true);
  if (auto problem = platform::SavePixmapAsPng(pixels, path, kCompressionLevel)) platform::RaiseRuntimeError(*problem);
  drawing.UnlockImagePixels(*image, 0);
}
