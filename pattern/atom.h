#pragma once

#include <cmath>

#include "pattern/double_pair.h"

// Where an atom stands on the map, in map units (one unit per grid cell).
struct AtomPosition {
  double x = 0;
  double y = 0;
};

// The displacement that the links sum for an atom in the current step.
struct AtomForce {
  double fx = 0;
  double fy = 0;

  void Add(double dx, double dy) {
    fx = fx + dx;
    fy = fy + dy;
  }
};

// One atom of the map, seen through its two parts: the position, which lies in
// the map's array of positions that drawing reads, and the step's displacement.
class TAtom {
 public:
  TAtom(AtomPosition& position, AtomForce& force) : position_(position), force_(force) {}

  void NullForces() { force_ = {}; }

  void AddForces(double dx, double dy) { force_.Add(dx, dy); }

  // Adds the step's displacement and wraps the position around the map's
  // edges; a step that carries it more than one map size below 0 leaves it
  // negative until a later step brings it back.
  void Move(int w, int h) {
    const DoublePair size = {static_cast<double>(w), static_cast<double>(h)};
    const DoublePair moved = DoublePair{position_.x, position_.y} + DoublePair{force_.fx, force_.fy};
    const DoublePair wrapped = WrapIntoMap(moved + size, size);
    position_ = {wrapped[0], wrapped[1]};
  }

 private:
  // The exact remainder of each sum by its size, with the sign of the sum. An
  // atom rarely leaves [0, size), so the sum mostly lies in [0, 2 size), where
  // subtracting the size once is already exact (or nothing: subtracting +0
  // leaves every value as it is) and the general remainder, far slower, is not
  // needed.
  static DoublePair WrapIntoMap(DoublePair sum, DoublePair size) {
    const PairMask inFirstTwoPeriods = (sum >= 0) & (sum < size + size);
    if (inFirstTwoPeriods[0] && inFirstTwoPeriods[1]) {
      return sum - reinterpret_cast<DoublePair>((sum >= size) & reinterpret_cast<PairMask>(size));
    }
    return DoublePair{std::fmod(sum[0], size[0]), std::fmod(sum[1], size[1])};
  }

  AtomPosition& position_;
  AtomForce& force_;
};
