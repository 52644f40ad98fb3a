// Drawing at the defaults (a 50 x 50 map, a 512 x 512 window, RADIUS 15):
// DrawAtomMap and a present, against a one-draw-call baseline of the same
// quads in the same run, and frames paced by the frame timer. Opens a window:
// run it under xvfb-run (make bench does).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/one_draw_call_baseline.h"
#include "bench/paced_frames.h"
#include "pattern/atom_draw.h"
#include "pattern/memory_need.h"
#include "platform/graphics_window.h"
#include "platform/gui/internal.h"
#include "tests/support/atom_grid.h"
#include "tests/support/recording_drawing_layer.h"

namespace {

constexpr int kMapSize = 50;
constexpr int kWindowSize = 512;
constexpr int kRadius = 15;

// So that the drawing layer, too, draws the frame with one call.
static_assert(platform::gui::QuadBatch::kQuadsPerDraw >= 9 * kMapSize * kMapSize);

struct Scene {
  std::unique_ptr<platform::GraphicsWindow> window = platform::OpenGraphicsWindow(kWindowSize, kWindowSize);
  platform::DrawingLayer& drawing = window->Drawing();
  std::unique_ptr<platform::Image> disc = MakeAtomImage(drawing, kRadius, 2.0f);
  std::vector<AtomPosition> atoms = StartingGrid(kMapSize, kMapSize);

  void DrawFrame() {
    drawing.ClearBackBuffer();
    DrawAtomMap(drawing, *disc, atoms, kMapSize, kMapSize, kWindowSize, kWindowSize, kRadius, 1.0f);
    drawing.PresentBackBuffer(0);
  }
};

Scene& TheScene() {
  SetUpAllocatorForFrames();  // as atomweave does before its window opens
  static Scene scene;
  scene.drawing.SetBlendMode(platform::BlendMode::kAlpha);
  return scene;
}

// The corners DrawAtomMap gives every quad, in its order.
std::vector<OneDrawCallBaseline::Corner> QuadCorners(Scene& scene) {
  RecordingDrawingLayer recording;
  DrawAtomMap(recording, *scene.disc, scene.atoms, kMapSize, kMapSize, kWindowSize, kWindowSize, kRadius, 1.0f);
  std::vector<OneDrawCallBaseline::Corner> corners;
  for (const auto& draw : recording.draws) corners.push_back({draw.x, draw.y});
  return corners;
}

void BM_DrawAtomMap(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) scene.DrawFrame();
}
BENCHMARK(BM_DrawAtomMap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

void BM_OneDrawCallBaseline(benchmark::State& state) {
  Scene& scene = TheScene();
  scene.DrawFrame();  // so that the disc has its texture
  const auto& texture = dynamic_cast<const platform::gui::GlTexture&>(*scene.disc->frames[0].texture);
  const OneDrawCallBaseline baseline(texture, QuadCorners(scene), kWindowSize, kWindowSize);
  for (auto _ : state) {
    scene.drawing.ClearBackBuffer();
    baseline.Draw();
    scene.drawing.PresentBackBuffer(0);
  }
}
BENCHMARK(BM_OneDrawCallBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

// 500 frames paced by CreateTickTimer(50.0): 10.0 s when a frame takes less
// than 20 ms and the timer does not drift.
void BM_FramesPacedByTheTimer(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) state.counters["frames_per_second"] = FramesPerSecondPacedByTheTimer(500, [&] { scene.DrawFrame(); });
}
BENCHMARK(BM_FramesPacedByTheTimer)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
