#pragma once

#include <cstdint>
#include <vector>

#include "platform/random.h"

// count generator states spread over the whole range (small seeds all make
// small first draws), to start draws from.
inline std::vector<std::int32_t> SpreadGeneratorStates(int count) {
  std::vector<std::int32_t> states;
  std::int32_t state = 42;
  for (int i = 0; i < count; ++i) states.push_back(state = platform::ParkMillerStep(state));
  return states;
}
