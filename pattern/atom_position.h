#pragma once

// Where an atom stands on the map, in map units (one unit per grid cell).
struct AtomPosition {
  double x = 0;
  double y = 0;
};
