#include "pattern/atom_draw.h"

#include <cstdint>

namespace {

// The window coordinate of a disc's top-left corner, for a map coordinate
// shifted by `tile` map sizes: in double precision, rounded once to a float.
float DiscCorner(double coordinate, int tile, int mapSize, float windowSize, int radius) {
  const double shifted = coordinate + static_cast<double>(static_cast<std::int64_t>(tile) * mapSize);
  return static_cast<float>(shifted / mapSize * windowSize - radius);
}

}  // namespace

void DrawAtomMap(platform::DrawingLayer& drawing, platform::Image& atomImage, std::span<const AtomPosition> atoms,
                 int w, int h, float windowWidth, float windowHeight, int radius, float alpha) {
  drawing.SetDrawColor(255, 255, 255);
  drawing.SetDrawAlpha(alpha);
  for (const AtomPosition& atom : atoms) {
    for (int oy = -1; oy <= 1; ++oy) {
      const float py = DiscCorner(atom.y, oy, h, windowHeight, radius);
      for (int ox = -1; ox <= 1; ++ox) {
        drawing.DrawImageAt(atomImage, DiscCorner(atom.x, ox, w, windowWidth, radius), py, 0);
      }
    }
  }
}
