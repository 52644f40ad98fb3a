#pragma once

#include <cstdint>

namespace platform {

// The machine's physical memory in bytes: the most that anything built in
// memory may take before it would only thrash or be killed. The largest
// value when the system does not say.
std::uint64_t PhysicalMemoryBytes();

}  // namespace platform
