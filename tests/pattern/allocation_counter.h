#pragma once

#include <cstddef>

// How many times operator new has run in this program so far, on any thread.
std::size_t AllocationCount();
