#pragma once

#include <span>

#include "pattern/atom_position.h"
#include "platform/drawing_layer.h"

// Draws the atoms of a w x h map into a window of windowWidth x windowHeight
// pixels, in white with the drawing alpha `alpha`, each atom nine times: the
// map tiled 3 x 3, so that a disc crossing an edge shows again at the opposite
// one. Positions scale with the window; the disc keeps its 2 x radius pixels.
void DrawAtomMap(platform::DrawingLayer& drawing, platform::Image& atomImage, std::span<const AtomPosition> atoms,
                 int w, int h, float windowWidth, float windowHeight, int radius, float alpha);
