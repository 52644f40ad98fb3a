#include "pattern/memory_need.h"

#include <algorithm>
#include <limits>

#include "pattern/atom_map.h"

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

constexpr MemoryNeed kRenderer{240 * kMebibyte, 32 * kMebibyte};
constexpr MemoryNeed kPerPixel{12, 8};
constexpr std::uint64_t kQuadsPerAtom = 9;
constexpr std::uint64_t kBytesPerQuadInFlight = 64;
constexpr std::uint64_t kMostQuadBytesInFlight = 48 * kMebibyte;
constexpr int kThreadsBesidesCores = 2;  // the driver's one more and the frame timer

std::uint64_t Count(std::int64_t value) { return value > 0 ? static_cast<std::uint64_t>(value) : 0; }

std::uint64_t WithMargin(std::uint64_t bytes) { return bytes + bytes / 16; }

std::string Bytes(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

std::uint64_t NeedOfKind(const MemoryNeed& need, platform::MemoryKind kind) {
  return kind == platform::MemoryKind::kAddressSpace ? need.addressSpace : need.writable;
}

}  // namespace

MachineFacts ThisMachine() {
  return {ProcessorCores(), platform::DefaultThreadStackBytes()};
}

MemoryNeed DrawingMemoryNeed(int windowWidth, int windowHeight, int mapWidth, int mapHeight,
                             const MachineFacts& machine) {
  const std::uint64_t pixels = Count(windowWidth) * Count(windowHeight);
  // Two negative sizes give atoms, drawn as well.
  const std::uint64_t atoms = Count(std::int64_t{mapWidth} * mapHeight);
  const std::uint64_t quadBytes = std::min(atoms * kQuadsPerAtom * kBytesPerQuadInFlight, kMostQuadBytesInFlight);
  const std::uint64_t stepHelpers = Count(DefaultStepThreads(mapWidth, mapHeight, machine.cores) - 1);
  const std::uint64_t threads = 2 * Count(machine.cores) + kThreadsBesidesCores + stepHelpers;
  const std::uint64_t shared = threads * machine.threadStackBytes + quadBytes;
  return {WithMargin(kRenderer.addressSpace + shared + pixels * kPerPixel.addressSpace),
          WithMargin(kRenderer.writable + shared + pixels * kPerPixel.writable)};
}

std::optional<std::string> RunMemoryProblem(int width, int height, int windowWidth, int windowHeight,
                                            const MachineFacts& machine, std::span<const platform::MemoryBound> bounds) {
  if (auto problem = MapSizeProblem(width, height, std::numeric_limits<std::uint64_t>::max())) return problem;
  const std::uint64_t mapBytes = MapBytes(width, height);
  const MemoryNeed drawing = DrawingMemoryNeed(windowWidth, windowHeight, width, height, machine);
  for (const platform::MemoryBound& bound : bounds) {
    const std::uint64_t drawingBytes = NeedOfKind(drawing, bound.kind);
    if (mapBytes + drawingBytes <= bound.room) continue;
    return MapName(width, height) + " needs " + Bytes(mapBytes) + " and its drawing at OUTW:" +
           std::to_string(windowWidth) + " x OUTH:" + std::to_string(windowHeight) + " pixels " + Bytes(drawingBytes) +
           " more, more than the " + Bytes(bound.room) + " of memory this process can still have under " + bound.name;
  }
  return std::nullopt;
}
