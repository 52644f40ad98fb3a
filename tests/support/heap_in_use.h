#pragma once

#include <malloc.h>

#include <cstddef>

// The bytes malloc has handed out and not had back, over all of its arenas:
// what this process holds on the heap, the libraries' share included. Not
// what the address sanitizer's allocator serves.
inline std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
