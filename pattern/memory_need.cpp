#include "pattern/memory_need.h"

#include <malloc.h>

#include <algorithm>

#include "pattern/atom_draw.h"
#include "pattern/atom_map.h"

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

constexpr MemoryNeed kRenderer{240 * kMebibyte, 32 * kMebibyte};
constexpr MemoryNeed kPerPixel{12, 8};
constexpr std::uint64_t kBytesPerQuadInFlight = 64;
constexpr std::uint64_t kMostQuadBytesInFlight = 48 * kMebibyte;
constexpr int kThreadsBesidesCores = 2;  // the driver's one more and the frame timer

// Per atom: its position and its displacement.
constexpr std::uint64_t kAtomBytes = sizeof(AtomPosition) + sizeof(AtomForce);
// Per link, one element of each array of AtomLinks: its two ends, its four
// lengths and its strength.
constexpr std::uint64_t kLinkBytes = 2 * sizeof(std::uint32_t) + 5 * sizeof(double);

std::uint64_t Count(std::int64_t value) { return value > 0 ? static_cast<std::uint64_t>(value) : 0; }

std::uint64_t WithMargin(std::uint64_t bytes) { return bytes + bytes / 16; }

std::string Bytes(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

std::uint64_t NeedOfKind(const MemoryNeed& need, platform::MemoryKind kind) {
  return kind == platform::MemoryKind::kAddressSpace ? need.addressSpace : need.writable;
}

}  // namespace

// A software renderer frees the memory it sorts a frame's triangles into when
// the frame is done and takes it again for the next one. With glibc's default
// thresholds that memory may go back to the system and return through page
// faults every frame, costing a third of a frame's time; these are the values
// glibc itself settles on once it has seen a large block freed.
//
// Every thread that allocates would otherwise get a heap of its own, each
// reserving 64 MiB of address space of which it touches a few pages: with the
// renderer's threads that made 1.5 GB reserved for 105 MB used, which an
// address-space limit refuses. One heap for all of them reserves only what is
// used; the threads allocate little and seldom, so they hardly ever wait for it.
void SetUpAllocatorForFrames() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

// Both sizes negative give atoms but no links.
std::uint64_t MapBytes(int width, int height) {
  const std::int64_t atoms = std::int64_t{width} * height;
  const std::uint64_t atomCount = Count(atoms);
  const std::uint64_t linkCount = width > 0 && height > 0 ? 4 * static_cast<std::uint64_t>(atoms) : 0;
  return atomCount * kAtomBytes + linkCount * kLinkBytes;
}

MachineFacts ThisMachine() {
  return {ProcessorCores(), platform::DefaultThreadStackBytes()};
}

MemoryNeed DrawingMemoryNeed(int windowWidth, int windowHeight, int mapWidth, int mapHeight,
                             const MachineFacts& machine) {
  const std::uint64_t pixels = Count(windowWidth) * Count(windowHeight);
  // Two negative sizes give atoms, drawn as well.
  const std::uint64_t atoms = Count(std::int64_t{mapWidth} * mapHeight);
  const std::uint64_t quadBytes = std::min(atoms * std::uint64_t{kQuadsPerAtom} * kBytesPerQuadInFlight, kMostQuadBytesInFlight);
  const std::uint64_t stepHelpers = Count(DefaultStepThreads(mapWidth, mapHeight, machine.cores) - 1);
  const std::uint64_t threads = 2 * Count(machine.cores) + kThreadsBesidesCores + stepHelpers;
  const std::uint64_t shared = threads * machine.threadStackBytes + quadBytes;
  return {WithMargin(kRenderer.addressSpace + shared + pixels * kPerPixel.addressSpace),
          WithMargin(kRenderer.writable + shared + pixels * kPerPixel.writable)};
}

std::optional<std::string> RunMemoryProblem(int width, int height, int windowWidth, int windowHeight,
                                            const MachineFacts& machine, std::span<const platform::MemoryBound> bounds) {
  if (auto problem = MapSizeProblem(width, height)) return problem;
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
