#pragma once

#include <cstdint>

// Two doubles that one instruction works on at once (x and y, say), each lane
// computed exactly as it would be alone. A comparison gives a mask: a lane of
// all ones where it holds, of zeros where it does not.
using DoublePair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));
