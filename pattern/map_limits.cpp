#include "pattern/map_limits.h"

#include <cstdint>
#include <limits>

#include "pattern/atom.h"
#include "platform/memory.h"

namespace {

bool FitsInInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

std::string MapName(int width, int height) {
  return "the map of RESX:" + std::to_string(width) + " x RESY:" + std::to_string(height) + " atoms";
}

// Bytes that a map of this many atoms and links holds.
std::uint64_t MapBytes(std::int64_t atoms, std::int64_t links) {
  // Per atom: its position, its displacement and, when the step is shared by
  // threads, a flag for the atoms whose sum waits for another thread.
  constexpr std::uint64_t kAtomBytes = sizeof(AtomPosition) + sizeof(AtomForce) + 1;
  const auto atomCount = static_cast<std::uint64_t>(atoms > 0 ? atoms : 0);
  // Per link: its two ends and five lengths.
  constexpr std::uint64_t kLinkBytes = 2 * sizeof(std::uint32_t) + 5 * sizeof(double);
  const auto linkCount = static_cast<std::uint64_t>(links > 0 ? links : 0);
  return atomCount * kAtomBytes + linkCount * kLinkBytes;
}

}  // namespace

std::optional<std::string> MapSizeProblem(int width, int height) {
  const std::int64_t atoms = std::int64_t{width} * height;
  const std::int64_t links = 4 * atoms;
  if (!FitsInInt32(atoms) || !FitsInInt32(links)) {
    return MapName(width, height) + " is too large: its " + std::to_string(atoms) + " atoms and " +
           std::to_string(links) + " links must each stay within " +
           std::to_string(std::numeric_limits<std::int32_t>::max());
  }
  // Both sizes negative give atoms but no links.
  const bool hasLinks = width > 0 && height > 0;
  const std::uint64_t bytes = MapBytes(atoms, hasLinks ? links : 0);
  const std::uint64_t memory = platform::PhysicalMemoryBytes();
  if (bytes > memory) {
    return MapName(width, height) + " needs " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(memory) + " bytes of memory of this machine";
  }
  return std::nullopt;
}

std::string MapMemoryProblem(int width, int height) {
  return MapName(width, height) + " needs more memory than can be had";
}
