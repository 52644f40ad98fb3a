// atomweave's own frames, at the defaults (a 50 x 50 map stepped once a frame,
// a 512 x 512 window) or at the atomweave options given after the benchmark's
// own flags, such as RESX:300 RESY:300 RADIUS:3: how long one takes, and over
// 500 frames paced by the frame timer how many a second it lets through (50.0
// when a frame takes under 20 ms) and the processor time that a frame costs,
// every thread of the process counted, the drawing's own ones too. The paced
// frames also of a picture standing still (RUNS:100), of a hidden window
// (RUNS:0), and of the step alone, which is all a hidden window should cost.
// Opens a window: run it under xvfb-run (make bench does).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <functional>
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

// The window and the map as the program sets them up.
struct Run {
  std::unique_ptr<platform::GraphicsWindow> window = platform::OpenGraphicsWindow(OutWidth, OutHeight);
  std::unique_ptr<TAtomMap> map = SeededMap(window->Drawing());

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

// RUNS set for one case, and the options' own value back after it.
class RunsForCase {
 public:
  explicit RunsForCase(std::int32_t runs) { Runs = runs; }
  ~RunsForCase() { Runs = given_; }
  RunsForCase(const RunsForCase&) = delete;
  RunsForCase& operator=(const RunsForCase&) = delete;

 private:
  std::int32_t given_ = Runs;
};

// 500 frames paced by the frame timer: the frames a second they let through,
// and the processor time of the whole process a frame costs.
void MeasurePacedFrames(benchmark::State& state, const std::function<void()>& showFrame) {
  constexpr int kFrames = 500;
  for (auto _ : state) {
    const std::clock_t start = std::clock();  // the whole process's processor time
    state.counters["frames_per_second"] = FramesPerSecondPacedByTheTimer(kFrames, showFrame);
    const double processorSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["processor_ms_per_frame"] = 1000.0 * processorSeconds / kFrames;
  }
}

// Fresh frames for each case, their first frame, which always draws, shown
// before the count: a standing picture costs what its later frames cost.
void MeasurePatternFrames(benchmark::State& state) {
  Run& run = TheRun();
  PatternFrames frames(*run.map, run.window->Drawing());
  frames.ShowFrame(CurrentWindowState());
  MeasurePacedFrames(state, [&] { frames.ShowFrame(CurrentWindowState()); });
}

void BM_PatternFrame(benchmark::State& state) {
  Run& run = TheRun();
  PatternFrames frames(*run.map, run.window->Drawing());
  // A picture standing still would not be drawn again: this is the cost of one that moves.
  const RunsForCase stepped(0);
  for (auto _ : state) frames.ShowFrame(CurrentWindowState());
}
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

void BM_PatternFramesOverTenSeconds(benchmark::State& state) { MeasurePatternFrames(state); }
BENCHMARK(BM_PatternFramesOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_StandingPictureOverTenSeconds(benchmark::State& state) {
  const RunsForCase standing(100);
  MeasurePatternFrames(state);
}
BENCHMARK(BM_StandingPictureOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_HiddenWindowOverTenSeconds(benchmark::State& state) {
  const RunsForCase stepped(0);
  TheRun().window->SetShown(false);
  MeasurePatternFrames(state);
  TheRun().window->SetShown(true);
}
BENCHMARK(BM_HiddenWindowOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

void BM_StepAloneOverTenSeconds(benchmark::State& state) {
  Run& run = TheRun();
  MeasurePacedFrames(state, [&] { run.map->Update(); });
}
BENCHMARK(BM_StepAloneOverTenSeconds)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ParseOptions(std::vector<std::string>(argv, argv + argc));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
