#pragma once

#include <cmath>

#include "pattern/atom_position.h"

// The displacement that the links sum for an atom in the current step.
struct AtomForce {
  double fx = 0;
  double fy = 0;
};

// One atom of the map, seen through its two parts: the position, which lies in
// the map's array of positions that drawing reads, and the step's displacement.
class TAtom {
 public:
  TAtom(AtomPosition& position, AtomForce& force) : position_(position), force_(force) {}

  void NullForces() { force_ = {}; }

  void AddForces(double dx, double dy) {
    force_.fx = force_.fx + dx;
    force_.fy = force_.fy + dy;
  }

  // Adds the step's displacement and wraps the position around the map's
  // edges; a step that carries it more than one map size below 0 leaves it
  // negative until a later step brings it back.
  void Move(int w, int h) {
    position_.x = position_.x + force_.fx;
    position_.y = position_.y + force_.fy;
    position_.x = WrapIntoMap(position_.x, w);
    position_.y = WrapIntoMap(position_.y, h);
  }

 private:
  // The exact remainder of (p + size) by size, with the sign of the dividend.
  // An atom rarely leaves [0, size), so the sum mostly lies in [0, 2 size),
  // where a subtraction is already exact and the general remainder, far
  // slower, is not needed.
  static double WrapIntoMap(double p, int size) {
    const double sum = p + size;
    const double period = size;
    if (sum >= 0 && sum < 2 * period) return sum < period ? sum : sum - period;
    return std::fmod(sum, period);
  }

  AtomPosition& position_;
  AtomForce& force_;
};
