/*
 * Builds and steps the spring map. Create checks the size in 64-bit arithmetic, fills the atom
 * positions in cell order, and adds four links per cell with random strengths. It then picks a
 * thread count and makes the disc image; a failure at any point yields a message instead of a map.
 * Update then runs one step, either through a ThreadedStep built over the same arrays or on the
 * calling thread as a single band covering every row. The helpers at the top build the refusal
 * messages.
 */
#include "pattern/atom_map.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <thread>
#include <utility>

#include "pattern/atom_network.h"
#include "pattern/options.h"
#include "platform/program.h"
#include "platform/random.h"

namespace {

constexpr std::int64_t kLeast32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMost32 = std::numeric_limits<std::int32_t>::max();

// Applied to 64-bit products, so a size past 32 signed bits is caught before any int arithmetic is
// done on it.
bool FitsInInt32(std::int64_t value) { return value >= kLeast32 && value <= kMost32; }

std::string OutOf32Bits(int width, int height, const std::string& what, std::int64_t value) {
  return MapName(width, height) + " cannot be made: " + what + ", " + std::to_string(value) +
         ", leaves the 32-bit range of " + std::to_string(kLeast32) + " to " + std::to_string(kMost32);
}

// The line for a map whose memory could not be had after all.
std::string MapMemoryProblem(int width, int height) {
  return MapName(width, height) + " needs more memory than can be had";
}

// Below this many links a step takes less time than waking the threads.
constexpr std::int64_t kLinksWorthThreads = 100000;

std::string DiscImageProblem() {
  // Doubled in 64 bits, so a Radius near the int limit still prints its true side.
  const std::int64_t side = 2 * std::int64_t{Radius};
  return "the disc image of RADIUS:" + std::to_string(Radius) + " (" + std::to_string(side) + " x " +
         std::to_string(side) + " pixels) cannot be made";
}

}  // namespace

std::string MapName(int width, int height) {
  return "the map of RESX:" + std::to_string(width) + " x RESY:" + std::to_string(height) + " atoms";
}

// hardware_concurrency gives 0 when it cannot tell, and this then counts 1.
int ProcessorCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int DefaultStepThreads(int width, int height, int cores) {
  // Example: 100 x 100 atoms give 40000 links and one thread; 200 x 200 give 160000 links and one
  // thread per core. A non-positive size counts as no links.
  const std::int64_t links = width > 0 && height > 0 ? 4 * std::int64_t{width} * height : 0;
  return links < kLinksWorthThreads ? 1 : std::max(cores, 1);
}

std::optional<std::string> MapSizeProblem(int width, int height) {
  const std::int64_t atoms = std::int64_t{width} * height;
  // Example: 50000 x 50000 is 2500000000 atoms and is refused; 30000 x 30000 fits as atoms, but
  // its 3600000000 links do not.
  if (!FitsInInt32(atoms)) return OutOf32Bits(width, height, "the product of RESX and RESY", atoms);
  const std::int64_t links = 4 * atoms;
  if (!FitsInInt32(links)) return OutOf32Bits(width, height, "its number of links, 4 x RESX x RESY", links);
  return std::nullopt;
}

CreatedAtomMap TAtomMap::Create(int width, int height, platform::DrawingLayer& drawing) {
  // Checked before anything is allocated, so w * h in MakeAtoms and the indices built in Link stay
  // within int.
  if (auto problem = MapSizeProblem(width, height)) {
    return {nullptr, std::move(*problem)};
  }
  std::unique_ptr<TAtomMap> map(new TAtomMap(width, height));
  try {
    map->MakeAtoms();
    map->MakeLinks();
    map->UseThreads(DefaultStepThreads(width, height, ProcessorCores()));
  } catch (const std::bad_alloc&) {
    return {nullptr, MapMemoryProblem(width, height)};
  }
  if (!map->CreateAtomImage(drawing)) return {nullptr, DiscImageProblem()};
  return {std::move(map), {}};
}

std::unique_ptr<TAtomMap> CreateAtomMapOrEnd(int width, int height, platform::DrawingLayer& drawing) {
  CreatedAtomMap created = TAtomMap::Create(width, height, drawing);
  // The header says this ends the program, so the move below runs only when there is a map.
  if (!created.map) platform::RaiseRuntimeError(created.problem);
  return std::move(created.map);
}

TAtomMap::TAtomMap(int width, int height) : w(width), h(height) {}

TAtomMap::~TAtomMap() = default;

// Atom i starts at its cell (i mod w, i div w), with truncating division, so
// that two negative sizes still give atoms (and no links).
void TAtomMap::MakeAtoms() {
  // One negative size makes the product negative and gives no atoms; two negative sizes give a
  // positive count.
  const std::int32_t count = std::max(w * h, 0);
  positions_.reserve(static_cast<std::size_t>(count));
  // Example: w = -2 and h = -3 give 6 atoms, and atom 3 starts at (3 % -2, 3 / -2) = (1, -1).
  for (std::int32_t i = 0; i < count; ++i) positions_.push_back({static_cast<double>(i % w), static_cast<double>(i / w)});
  forces_.assign(positions_.size(), {});
}

void TAtomMap::MakeLinks() {
  // Any non-positive size gets no links, so Update takes its path that only moves atoms.
  if (w <= 0 || h <= 0) return;
  links_.reserve(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Link k of cell i lands at index 4i + k, because the links are appended in cell order, four
      // per cell.
      Link(x, y, x + 1, y);
      Link(x, y, x, y + 1);
      Link(x, y, x + 1, y + 1);
      Link(x, y, x + 1, y - 1);
    }
  }
}

void TAtomMap::Link(int x1, int y1, int x2, int y2) {
  // Adding the size first keeps -1 non-negative: with w = 4, x2 = 4 wraps to 0; with h = 3, y2 =
  // -1 becomes 2.
  x2 = (x2 + w) % w;
  y2 = (y2 + h) % h;
  const float strength = static_cast<float>(platform::RandomDouble(MinStrength, 1.0));
  const std::int32_t r = platform::RandomInt(1000, 1);
  // Strength is drawn before r, so each link consumes its two draws in a fixed order; an r above
  // 1000 - BrokenPerMille makes the link start with strength 0.
  const bool startsBroken = r > std::int64_t{1000} - BrokenPerMille;
  const AtomField field{positions_, w, h};
  TAtomLink::Create(links_, field, static_cast<std::uint32_t>(y1 * w + x1), static_cast<std::uint32_t>(y2 * w + x2),
                    startsBroken ? 0.0 : static_cast<double>(strength));
}

void TAtomMap::Update() {
  if (threadedStep_) {
    threadedStep_->Run();
    return;
  }
  // Without a thread team the whole map is one band that no other band's links reach.
  AtomNetwork network{positions_, forces_, links_, w, h};
  if (links_.empty()) {
    // Two negative sizes: atoms without links, which have no rows and only move.
    network.Move(0, static_cast<std::uint32_t>(positions_.size()));
    return;
  }
  const AtomNetwork::Band wholeMap{0, static_cast<std::uint32_t>(positions_.size()), {}, {}};
  network.ApplyForcesAndMoveInnerRows(wholeMap);
  // Edge rows move only after every link has added to them, as in the threaded step.
  network.MoveEdgeRows(wholeMap);
}

void TAtomMap::UseThreads(int count) {
  // The old step is destroyed before a new one is built.
  threadedStep_.reset();
  if (count > 1 && !links_.empty()) {
    threadedStep_ = std::make_unique<ThreadedStep>(AtomNetwork{positions_, forces_, links_, w, h}, count);
  }
}

// The team's size, which the ThreadedStep constructor may have lowered below the count asked for.
int TAtomMap::Threads() const { return threadedStep_ ? threadedStep_->Workers() : 1; }
