/*
 * Replaces every unaligned global operator new and delete, so that each allocation bumps one
 * atomic counter and goes to malloc and each release goes to free; AllocationsSoFar reads the
 * counter.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread may allocate.
std::atomic<std::size_t> allocations{0};

void* CountedAllocation(std::size_t size) noexcept {
  ++allocations;
  // A zero-byte request becomes one byte, so it still gets a distinct non-null block.
  return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocationOrThrow(std::size_t size) {
  if (void* block = CountedAllocation(size)) return block;
  // Only the throwing forms turn a null from malloc into bad_alloc; the nothrow forms return the
  // null.
  throw std::bad_alloc();
}

}  // namespace

std::size_t AllocationsSoFar() { return allocations; }

// Every form is replaced, so that whatever a library allocates with one form
// and frees with another stays a pair of malloc and free.
void* operator new(std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
