/*
 * Keeps the one generator state all functions here share: SeedRandom sets it, and each draw
 * advances it two steps before scaling.
 */
#include "platform/random.h"

namespace platform {
namespace {

constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kMultiplier = 48271;
constexpr std::int32_t kQuotient = 44488;   // kModulus / kMultiplier
constexpr std::int32_t kRemainder = 3399;   // kModulus % kMultiplier

std::int32_t state = kUnseededRandomState;

}  // namespace

void SeedRandom(std::int32_t seed) {
  state = seed & 0x7FFFFFFF;
  if (state == 0 || state == kModulus) state = kUnseededRandomState;
}

std::int32_t RandomState() { return state; }

std::int32_t ParkMillerStep(std::int32_t s) {
  // Schrage's method keeps every intermediate within 32 signed bits.
  std::int32_t next = kMultiplier * (s % kQuotient) - kRemainder * (s / kQuotient);
  // The difference lies strictly between -kModulus and kModulus, so one addition suffices.
  if (next < 0) next += kModulus;
  return next;
}

double RandomUnitDouble() {
  state = ParkMillerStep(state);
  const std::int32_t first = state;
  state = ParkMillerStep(state);
  const std::int32_t second = state;
  // The first value is masked to a multiple of 4 below 2^29; the second, over 2^27, adds under 4,
  // so the quotient stays below 1.
  return ((first & 0x1FFFFFFC) + (second & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
}

std::int32_t RandomInt(std::int32_t min, std::int32_t max) {
  const double unit = RandomUnitDouble();
  const std::int64_t range = std::int64_t{max} - min;
  // For 1 to 6, range is 5 and unit times 6 truncates to 0 through 5, giving 1 to 6.
  if (range > 0) return static_cast<std::int32_t>(min + static_cast<std::int64_t>(unit * static_cast<double>(range + 1)));
  return static_cast<std::int32_t>(max + static_cast<std::int64_t>(unit * static_cast<double>(1 - range)));
}

double RandomDouble(double min, double max) {
  const double unit = RandomUnitDouble();
  if (max > min) return unit * (max - min) + min;
  return unit * (min - max) + max;
}

}  // namespace platform
