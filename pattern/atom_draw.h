#pragma once

#include <memory>
#include <span>

#include "pattern/atom.h"
#include "platform/drawing_layer.h"

// The soft white disc drawn for every atom: 2 x radius pixels square, alpha
// 255 x cos(90 deg x d / radius)^exponent inside the radius, 0 outside. A
// negative radius makes an empty image, as 0 does, so it draws nothing.
// nullptr when the drawing layer cannot make an image of that size (larger than
// its largest texture, or than memory): the atoms cannot be drawn then, and
// the program must end with a message naming the radius.
std::unique_ptr<platform::Image> MakeAtomImage(platform::DrawingLayer& drawing, int radius, float exponent);

// The map is drawn tiled, so that a disc crossing an edge shows again at the
// opposite one: this many copies of it on each side, 3 x 3 tiles in all.
inline constexpr int kTilesBesideTheMap = 1;
inline constexpr int kTilesPerSide = 2 * kTilesBesideTheMap + 1;
// The quads a frame draws for each atom, one in every tile.
inline constexpr int kQuadsPerAtom = kTilesPerSide * kTilesPerSide;

// Draws the atoms of a w x h map into a window of windowWidth x windowHeight
// pixels, in white with the drawing alpha `alpha`, each atom once in every
// tile. Positions scale with the window; the disc keeps its 2 x radius pixels.
void DrawAtomMap(platform::DrawingLayer& drawing, platform::Image& atomImage, std::span<const AtomPosition> atoms,
                 int w, int h, float windowWidth, float windowHeight, int radius, float alpha);
