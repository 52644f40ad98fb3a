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

// Draws the atoms of a w x h map into a window of windowWidth x windowHeight
// pixels, in white with the drawing alpha `alpha`, each atom nine times: the
// map tiled 3 x 3, so that a disc crossing an edge shows again at the opposite
// one. Positions scale with the window; the disc keeps its 2 x radius pixels.
void DrawAtomMap(platform::DrawingLayer& drawing, platform::Image& atomImage, std::span<const AtomPosition> atoms,
                 int w, int h, float windowWidth, float windowHeight, int radius, float alpha);
