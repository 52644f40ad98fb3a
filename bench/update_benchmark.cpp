// One simulation step of the spring network, on one thread and shared by
// threads, and the memory a map holds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>

#include "pattern/atom_map.h"
#include "platform/random.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/recording_drawing_layer.h"

namespace {

std::unique_ptr<TAtomMap> CreateMap(int w, int h) {
  static RecordingDrawingLayer drawing;
  platform::SeedRandom(42);
  CreatedAtomMap created = TAtomMap::Create(w, h, drawing);
  if (!created.map) {
    std::fprintf(stderr, "%s\n", created.problem.c_str());
    std::exit(1);
  }
  return std::move(created.map);
}

void StepAndReport(benchmark::State& state, TAtomMap& map) {
  for (auto _ : state) {
    map.Update();
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = map.Threads();
  state.counters["ns_per_link"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(map.Links().size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Update(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto map = CreateMap(size, size);
  map->UseThreads(1);
  StepAndReport(state, *map);
}

void BM_UpdateThreaded(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const auto map = CreateMap(size, size);
  map->UseThreads(static_cast<int>(state.range(1)));
  StepAndReport(state, *map);
}

// Everything the map holds on the heap, its threads' share included. A map
// of two negative sizes has the atoms and no links, which gives the atoms'
// share; the rest of a full map is the links'.
void BM_MapMemory(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  std::size_t atomBytes = 0;
  std::size_t mapBytes = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    {
      const auto atomsOnly = CreateMap(-size, -size);
      atomBytes = HeapInUse() - before;
    }
    const auto map = CreateMap(size, size);
    mapBytes = HeapInUse() - before;
  }
  const double atoms = static_cast<double>(size) * size;
  state.counters["bytes_per_atom"] = static_cast<double>(atomBytes) / atoms;
  state.counters["bytes_per_link"] = static_cast<double>(mapBytes - atomBytes) / (4 * atoms);
  state.counters["total_MB"] = static_cast<double>(mapBytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_Update)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateThreaded)
    ->ArgsProduct({{50, 200, 1000}, {2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_MapMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
