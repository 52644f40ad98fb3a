/*
 * Draws the map's atoms tiled, using its disc image, Radius and Alpha.
 */
#include "pattern/atom_draw.h"
#include "pattern/atom_map.h"
#include "pattern/options.h"

void TAtomMap::Draw(float W, float H, platform::DrawingLayer& drawing) {
  DrawAtomMap(drawing, *img, Atoms(), w, h, W, H, Radius, Alpha);
}
