// atomweave's own frames, at the defaults (a 50 x 50 map stepped once a frame,
// a 512 x 512 window) or at the atomweave options given after the benchmark's
// own flags, such as RESX:300 RESY:300 RADIUS:3: how long one takes, and over
// 500 frames paced by the frame timer how many a second it lets through (50.0
// when a frame takes under 20 ms) and the processor time that a frame costs,
// every thread of the process counted, the drawing's own ones too.
// Opens a window: run it under xvfb-run (make bench does).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/paced_frames.h"
#include "pattern/atom_map.h"
#include "pattern/memory_need.h"
#include "pattern/options.h"
#include "pattern/pattern_window.h"
#include "platform/graphics_window.h"
#include "platform/random.h"

namespace {

// The window, the map and its frames as the program sets them up.
struct Run {
  std::unique_ptr<platform::GraphicsWindow> window = platform::OpenGraphicsWindow(OutWidth, OutHeight);
  std::unique_ptr<TAtomMap> map = SeededMap(window->Drawing());
  PatternFrames frames{*map, window->Drawing()};

  Run() { window->Drawing().SetBlendMode(platform::BlendMode::kAlpha); }

  static std::unique_ptr<TAtomMap> SeededMap(platform::DrawingLayer& drawing) {
    platform::SeedRandom(Seed);
    return CreateAtomMapOrEnd(ResX, ResY, drawing);
  }
};

Run& TheRun() {
  SetUpAllocatorForFrames();  // as atomweave does before its window opens
  static Run run;
  return run;
}

void BM_PatternFrame(benchmark::State& state) {
  Run& run = TheRun();
  for (auto _ : state) run.frames.ShowFrame();
}
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

void BM_PatternFramesOverTenSeconds(benchmark::State& state) {
  constexpr int kFrames = 500;
  Run& run = TheRun();
  for (auto _ : state) {
    const std::clock_t start = std::clock();  // the whole process's processor time
    state.counters["frames_per_second"] = FramesPerSecondPacedByTheTimer(kFrames, [&] { run.frames.ShowFrame(); });
    const double processorSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["processor_ms_per_frame"] = 1000.0 * processorSeconds / kFrames;
  }
}
BENCHMARK(BM_PatternFramesOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ParseOptions(std::vector<std::string>(argv, argv + argc));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
