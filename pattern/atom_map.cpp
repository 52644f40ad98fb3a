#include "pattern/atom_map.h"

#include <algorithm>
#include <climits>
#include <new>
#include <thread>
#include <utility>

#include "pattern/atom_image.h"
#include "pattern/map_limits.h"
#include "pattern/options.h"
#include "pattern/threaded_step.h"
#include "platform/memory.h"
#include "platform/random.h"

namespace {

// Below this many links a step takes less time than waking the threads.
constexpr std::size_t kLinksWorthThreads = 100000;

int DefaultThreads(std::size_t links) {
  if (links < kLinksWorthThreads) return 1;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string DiscImageProblem() {
  const std::int64_t side = 2 * std::int64_t{Radius};
  return "the disc image of RADIUS:" + std::to_string(Radius) + " (" + std::to_string(side) + " x " +
         std::to_string(side) + " pixels) cannot be made";
}

}  // namespace

CreatedAtomMap TAtomMap::Create(int width, int height, platform::DrawingLayer& drawing) {
  if (auto problem = MapSizeProblem(width, height, platform::MemoryWithinReach())) {
    return {nullptr, std::move(*problem)};
  }
  if (Radius > INT_MAX / 2) return {nullptr, DiscImageProblem()};
  std::unique_ptr<TAtomMap> map(new TAtomMap(width, height));
  try {
    map->MakeAtoms();
    map->MakeLinks();
    map->UseThreads(DefaultThreads(map->links_.size()));
  } catch (const std::bad_alloc&) {
    return {nullptr, MapMemoryProblem(width, height)};
  }
  if (!map->CreateAtomImage(drawing)) return {nullptr, DiscImageProblem()};
  return {std::move(map), {}};
}

TAtomMap::TAtomMap(int width, int height) : w(width), h(height) {}

TAtomMap::~TAtomMap() = default;

// Atom i starts at its cell (i mod w, i div w), with truncating division, so
// that two negative sizes still give atoms (and no links).
void TAtomMap::MakeAtoms() {
  const std::int32_t count = std::max(w * h, 0);
  positions_.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) positions_.push_back({static_cast<double>(i % w), static_cast<double>(i / w)});
  forces_.assign(positions_.size(), {});
}

void TAtomMap::MakeLinks() {
  if (w <= 0 || h <= 0) return;
  links_.reserve(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Link(x, y, x + 1, y);
      Link(x, y, x, y + 1);
      Link(x, y, x + 1, y + 1);
      Link(x, y, x + 1, y - 1);
    }
  }
}

void TAtomMap::Link(int x1, int y1, int x2, int y2) {
  x2 = (x2 + w) % w;
  y2 = (y2 + h) % h;
  const float strength = static_cast<float>(platform::RandomDouble(MinStrength, 1.0));
  const std::int32_t r = platform::RandomInt(1000, 1);
  const bool startsBroken = r > std::int64_t{1000} - BrokenPerMille;
  const AtomField field{positions_, w, h};
  TAtomLink::Create(links_, field, static_cast<std::uint32_t>(y1 * w + x1), static_cast<std::uint32_t>(y2 * w + x2),
                    startsBroken ? 0.0 : static_cast<double>(strength));
}

bool TAtomMap::CreateAtomImage(platform::DrawingLayer& drawing) {
  img = MakeAtomImage(drawing, std::max(Radius, 0), Exponent);
  return img != nullptr;
}

void TAtomMap::Update() {
  if (threadedStep_) {
    threadedStep_->Run();
    return;
  }
  const AtomNetwork network{positions_, forces_, links_, w, h};
  if (links_.empty()) {
    // Two negative sizes: atoms without links, which have no rows and only move.
    network.Move(0, static_cast<std::uint32_t>(positions_.size()));
    return;
  }
  const AtomNetwork::Band wholeMap{0, static_cast<std::uint32_t>(positions_.size()), {}, {}};
  network.ApplyForces(wholeMap);
  network.MoveEdgeRows(wholeMap);
}

void TAtomMap::UseThreads(int count) {
  threadedStep_.reset();
  if (count > 1 && !links_.empty()) {
    threadedStep_ = std::make_unique<ThreadedStep>(AtomNetwork{positions_, forces_, links_, w, h}, count);
  }
}

int TAtomMap::Threads() const { return threadedStep_ ? threadedStep_->Workers() : 1; }
