/*
 * Decides up front whether a map of a given size can be built. Its atom and link counts must fit
 * in 32 signed bits. The bytes of its position, displacement and link arrays must fit in the
 * memory given. Messages name the map by its RESX and RESY options.
 */
#include "pattern/map_limits.h"

#include <cstdint>
#include <limits>

#include "pattern/atom.h"

namespace {

constexpr std::int64_t kLeast32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMost32 = std::numeric_limits<std::int32_t>::max();

bool FitsInInt32(std::int64_t value) { return value >= kLeast32 && value <= kMost32; }

std::string MapName(int width, int height) {
  return "the map of RESX:" + std::to_string(width) + " x RESY:" + std::to_string(height) + " atoms";
}

std::string OutOf32Bits(int width, int height, const std::string& what, std::int64_t value) {
  return MapName(width, height) + " cannot be made: " + what + ", " + std::to_string(value) +
         ", leaves the 32-bit range of " + std::to_string(kLeast32) + " to " + std::to_string(kMost32);
}

// Per atom: its position and its displacement.
constexpr std::uint64_t kAtomBytes = sizeof(AtomPosition) + sizeof(AtomForce);
// Per link, one element of each array of AtomLinks: its two ends, its four
// lengths and its strength.
constexpr std::uint64_t kLinkBytes = 2 * sizeof(std::uint32_t) + 5 * sizeof(double);

}  // namespace

// Example: 100 x 100 gives 10000 atoms and 40000 links, which is 40000 x 48 bytes of links plus
// 10000 x kAtomBytes.
std::optional<std::string> MapSizeProblem(int width, int height, std::uint64_t memoryBytes) {
  const std::int64_t atoms = std::int64_t{width} * height;
  if (!FitsInInt32(atoms)) return OutOf32Bits(width, height, "the product of RESX and RESY", atoms);
  const std::int64_t links = 4 * atoms;
  if (!FitsInInt32(links)) return OutOf32Bits(width, height, "its number of links, 4 x RESX x RESY", links);
  // Both sizes negative give atoms but no links.
  const std::uint64_t atomCount = atoms > 0 ? static_cast<std::uint64_t>(atoms) : 0;
  const std::uint64_t linkCount = width > 0 && height > 0 ? static_cast<std::uint64_t>(links) : 0;
  const std::uint64_t bytes = atomCount * kAtomBytes + linkCount * kLinkBytes;
  // A need exactly equal to memoryBytes still passes.
  if (bytes > memoryBytes) {
    return MapName(width, height) + " needs " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(memoryBytes) + " bytes of memory this process can still have";
  }
  return std::nullopt;
}

std::string MapMemoryProblem(int width, int height) {
  return MapName(width, height) + " needs more memory than can be had";
}
