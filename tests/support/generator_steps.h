#pragma once

#include <cstdint>
#include <functional>

#include "platform/random.h"

// Seeds the generator, runs work, and returns how many generator steps it took,
// found by stepping a copy of the seeded state by hand; -1 beyond 10000 steps.
inline int GeneratorStepsOf(std::int32_t seed, const std::function<void()>& work) {
  platform::SeedRandom(seed);
  std::int32_t state = platform::RandomState();
  work();
  for (int steps = 0; steps <= 10000; ++steps) {
    if (state == platform::RandomState()) return steps;
    state = platform::ParkMillerStep(state);
  }
  return -1;
}
