/*
 * Renders the atoms as a soft white disc. MakeAtomImage fills the disc's pixels once, and
 * DrawAtomMap draws the disc for every atom in each of the 3 x 3 tiles around the map, scaling map
 * positions to window pixels. TAtomMap's methods pass its options to these two, and Draw needs
 * CreateAtomImage to have succeeded first.
 */
#include "pattern/atom_draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "pattern/atom_map.h"
#include "pattern/options.h"

namespace {

double CosDegrees(double angle) { return std::cos(angle * 0.017453292519943295); }

// Rounds toward zero; values from 2^31 - 0.5 up, and not-a-number, give -2^31.
std::int32_t TruncateToInt(double value) {
  if (!(value > -2147483648.5 && value < 2147483647.5)) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::uint32_t DiscAlpha(int px, int py, int radius, double exponent) {
  const std::int64_t dx = px - radius;
  const std::int64_t dy = py - radius;
  const std::int64_t n = dx * dx + dy * dy;
  const double d = std::sqrt(static_cast<double>(n));
  // Outside the circle the alpha is 0. On a radius-15 disc, pixel (15, 15) has d 0 and alpha 255,
  // while pixel (0, 15) has d 15 and alpha 0.
  if (d >= radius) return 0;
  const double v = 255 * std::pow(CosDegrees((d / radius) * 90), exponent);
  return static_cast<std::uint32_t>(TruncateToInt(v)) & 0xFF;
}

// The window coordinate of a disc's top-left corner, for a map coordinate
// shifted by `tile` map sizes: in double precision, rounded once to a float.
float DiscCorner(double coordinate, int tile, int mapSize, float windowSize, int radius) {
  // For example, x 10 in tile -1 of a 50-wide map in a 512-pixel window gives 10 - 50 = -40, which
  // is -409.6 pixels, so the corner is at -424.6.
  const double shifted = coordinate + static_cast<double>(static_cast<std::int64_t>(tile) * mapSize);
  return static_cast<float>(shifted / mapSize * windowSize - radius);
}

}  // namespace

std::unique_ptr<platform::Image> MakeAtomImage(platform::DrawingLayer& drawing, int radius, float exponent) {
  radius = std::max(radius, 0);
  // Keeps 2 x radius from overflowing int.
  if (radius > INT_MAX / 2) return nullptr;
  const int size = 2 * radius;
  auto image = drawing.CreateBlankImage(size, size, 1, platform::ImageFlags::kDefault);
  if (!image) return nullptr;
  platform::Pixmap& pixmap = drawing.LockImagePixels(*image, 0, true, true);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // The alpha goes in the top byte, and the other three bytes are all ones.
      platform::SetPixmapPixel(pixmap, px, py, DiscAlpha(px, py, radius, exponent) << 24 | 0xFFFFFF);
    }
  }
  drawing.UnlockImagePixels(*image, 0);
  return image;
}

void DrawAtomMap(platform::DrawingLayer& drawing, platform::Image& atomImage, std::span<const AtomPosition> atoms,
                 int w, int h, float windowWidth, float windowHeight, int radius, float alpha) {
  drawing.SetDrawColor(255, 255, 255);
  drawing.SetDrawAlpha(alpha);
  for (const AtomPosition& atom : atoms) {
    // Draws atom by atom, then row by row, then column by column. Each row's y is computed once
    // for its three quads, and a 50 x 50 map makes 22500 draws.
    for (int oy = -kTilesBesideTheMap; oy <= kTilesBesideTheMap; ++oy) {
      const float py = DiscCorner(atom.y, oy, h, windowHeight, radius);
      for (int ox = -kTilesBesideTheMap; ox <= kTilesBesideTheMap; ++ox) {
        drawing.DrawImageAt(atomImage, DiscCorner(atom.x, ox, w, windowWidth, radius), py, 0);
      }
    }
  }
}

bool TAtomMap::CreateAtomImage(platform::DrawingLayer& drawing) {
  img = MakeAtomImage(drawing, Radius, Exponent);
  return img != nullptr;
}

void TAtomMap::Draw(float W, float H, platform::DrawingLayer& drawing) {
  DrawAtomMap(drawing, *img, Atoms(), w, h, W, H, Radius, Alpha);
}
