#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of the system's monotonic clock, its low 32 bits (wraps after
// about 49 days).
std::uint32_t MillisecondTicks();

}  // namespace platform
