#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Two doubles that one instruction works on at once (x and y, say), each lane
// computed exactly as it would be alone. A comparison gives a mask: a lane of
// all ones where it holds, of zeros where it does not.
using DoublePair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

// The correctly rounded square root of each lane, as std::sqrt gives it.
inline DoublePair SquareRoots(DoublePair v) {
#if defined(__SSE2__)
  return _mm_sqrt_pd(v);
#else
  return DoublePair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}
