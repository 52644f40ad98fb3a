#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/memory_bounds.h"

// What a run of atomweave needs of memory, its map and the drawing of it
// together, so that a run that cannot have it is refused before its window
// opens rather than ended by the renderer's failure inside it; and how the
// allocator is set up so that the run takes no more than that.

// Sets the allocator for the frames: the memory the drawing frees at the end
// of a frame is kept for the next one, and all threads share one heap, so that
// the process reserves little more address space than it uses. Call before
// any thread starts (an arena once made stays) and before the window opens.
void SetUpAllocatorForFrames();

// The bytes the arrays of a map of width x height atoms hold, for a size that
// MapSizeProblem finds within 32 bits.
std::uint64_t MapBytes(int width, int height);

// What the renderer's need depends on besides the sizes.
struct MachineFacts {
  int cores;                       // the processors, one drawing thread and one helper each
  std::uint64_t threadStackBytes;  // what every thread reserves for its stack
};

// This machine's facts.
MachineFacts ThisMachine();

// Bytes needed under each kind of bound (platform::MemoryKind).
struct MemoryNeed {
  std::uint64_t addressSpace;
  std::uint64_t writable;
};

// What drawing a map of mapWidth x mapHeight atoms into a window of
// windowWidth x windowHeight pixels needs besides the map's arrays, measured
// on the software renderer (Mesa's llvmpipe under Xvfb, 8 cores) and counted
// with a sixteenth more for what varies between runs and versions:
// - the renderer itself, its libraries, context and compiled shaders:
//   240 MiB of address space, 32 MiB of it writable;
// - the stacks of its threads: 2 x cores + 1 of the driver, the frame
//   timer's, and the step's helpers (DefaultStepThreads - 1);
// - per pixel of the window, 12 bytes of address space and 8 writable: the
//   window's image, which is shared with the X server, the off-screen picture
//   the frames are drawn into, and the picture as read back to be saved;
// - per quad in flight, 64 bytes for the renderer to sort it into tiles:
//   kQuadsPerAtom an atom a frame, up to 48 MiB, beyond which it draws a frame in
//   parts.
MemoryNeed DrawingMemoryNeed(int windowWidth, int windowHeight, int mapWidth, int mapHeight,
                             const MachineFacts& machine);

// Why a run with a map of width x height atoms (RESX, RESY) and a window of
// windowWidth x windowHeight pixels (OUTW, OUTH) cannot be, as a line for
// standard error, or nothing when it can: the map's own problem
// (MapSizeProblem), or the first of the bounds too small for the map's arrays
// and the drawing's need together, named with what is needed.
std::optional<std::string> RunMemoryProblem(int width, int height, int windowWidth, int windowHeight,
                                            const MachineFacts& machine, std::span<const platform::MemoryBound> bounds);
