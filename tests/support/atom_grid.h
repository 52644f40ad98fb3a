#pragma once

#include <vector>

#include "pattern/atom.h"

// The atoms of a w x h map on their starting grid, one map unit apart, row by
// row from the top-left cell.
inline std::vector<AtomPosition> StartingGrid(int w, int h) {
  std::vector<AtomPosition> atoms;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) atoms.push_back({static_cast<double>(x), static_cast<double>(y)});
  }
  return atoms;
}
