#pragma once

#include <cstdint>

// The program's one pseudo-random generator: Park-Miller minimal standard
// (multiplier 48271, modulus 2^31 - 1) by Schrage's method. What both programs
// produce depends on this exact sequence, so every draw costs exactly two steps.
namespace platform {

inline constexpr std::int32_t kUnseededRandomState = 4660;

// The state becomes the seed with its top bit cleared; 0 and 2^31 - 1, which
// would stall the generator, become the unseeded state.
void SeedRandom(std::int32_t seed);

std::int32_t RandomState();

// One Park-Miller step of the given state.
std::int32_t ParkMillerStep(std::int32_t state);

// A value in [0, 1) from two steps.
double RandomUnitDouble();

// An integer from min to max, both included (either order); one unit double.
std::int32_t RandomInt(std::int32_t min, std::int32_t max);

// A double between min and max (either order); one unit double.
double RandomDouble(double min, double max);

}  // namespace platform
