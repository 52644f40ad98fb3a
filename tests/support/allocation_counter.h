#pragma once

#include <cstddef>

// How many allocations went through operator new (every form but the aligned
// ones) in the program that links allocation_counter.cpp: that is how our code
// allocates, while the graphics libraries mostly use malloc.
std::size_t AllocationsSoFar();
