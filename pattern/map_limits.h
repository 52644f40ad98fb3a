#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Why a map of width x height atoms (the options RESX and RESY) cannot be
// built, as a line for standard error, or nothing when it can: its w x h atoms
// and 4 x w x h links must stay within 32 signed bits, and what it holds must
// fit in `memoryBytes`, the memory the process can still have
// (platform::MemoryWithinReach, where the program asks).
std::optional<std::string> MapSizeProblem(int width, int height, std::uint64_t memoryBytes);

// The line for a map whose memory could not be had after all.
std::string MapMemoryProblem(int width, int height);
