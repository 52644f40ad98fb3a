#pragma once

#include <cstdint>

// How many simulation steps run, and when, for the RUNS and SLOW settings:
// RUNS 0 steps in every frame; RUNS above 0 runs all its steps before the
// first frame, or with SLOW one in each of the first RUNS frames; a negative
// RUNS never steps.

// Steps performed back to back before the first frame.
std::int32_t StepsBeforeFirstFrame(std::int32_t runs, std::int32_t slow);

// Whether the frame that finds stepsDone steps performed in earlier frames steps once more.
bool StepsInFrame(std::int32_t runs, std::int32_t slow, std::int32_t stepsDone);
