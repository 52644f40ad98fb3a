// atomweave's own frames at the default settings (a 50 x 50 map stepped once a
// frame, a 512 x 512 window): how long one takes, and how many a second the
// frame timer lets through over 10 s, 50.0 when a frame takes under 20 ms.
// Opens a window: run it under xvfb-run (make bench does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/paced_frames.h"
#include "pattern/atom_map.h"
#include "pattern/options.h"
#include "pattern/pattern_frames.h"
#include "platform/graphics_window.h"
#include "platform/random.h"

namespace {

// The window, the map and its frames as the program sets them up.
struct Run {
  std::unique_ptr<platform::GraphicsWindow> window = platform::OpenGraphicsWindow(OutWidth, OutHeight);
  std::unique_ptr<TAtomMap> map = CreateMap(window->Drawing());
  PatternFrames frames{*map, window->Drawing()};

  Run() { window->Drawing().SetBlendMode(platform::kBlendAlpha); }

  static std::unique_ptr<TAtomMap> CreateMap(platform::DrawingLayer& drawing) {
    platform::SeedRandom(Seed);
    CreatedAtomMap created = TAtomMap::Create(ResX, ResY, drawing);
    if (!created.map) {
      std::fprintf(stderr, "%s\n", created.problem.c_str());
      std::exit(1);
    }
    return std::move(created.map);
  }
};

Run& TheRun() {
  static Run run;
  return run;
}

void BM_PatternFrame(benchmark::State& state) {
  Run& run = TheRun();
  for (auto _ : state) run.frames.ShowFrame();
}
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

void BM_PatternFramesOverTenSeconds(benchmark::State& state) {
  Run& run = TheRun();
  for (auto _ : state) state.counters["frames_per_second"] = FramesPerSecondPacedByTheTimer(500, [&] { run.frames.ShowFrame(); });
}
BENCHMARK(BM_PatternFramesOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
