#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "pattern/atom.h"
#include "pattern/atom_position.h"
#include "pattern/double_pair.h"

// The atoms a link reads: their positions, in atom order, on a map w units
// wide and h units high that wraps around at its edges.
struct AtomField {
  AtomField(std::span<const AtomPosition> positions, int width, int height)
      : atoms(positions), w(width), h(height), size{static_cast<double>(w), static_cast<double>(h)},
        half{static_cast<double>(w / 2), static_cast<double>(h / 2)} {}

  std::span<const AtomPosition> atoms;
  int w;
  int h;
  DoublePair size;  // w and h
  DoublePair half;  // w div 2 and h div 2, truncated toward zero
};

// A spring between two atoms, named by their indices in the map's atoms. It
// pulls or pushes them along their shortest difference on the torus and, once
// stretched beyond its breaking length, breaks for good (strength 0).
struct TAtomLink {
  std::uint32_t a1 = 0;  // first end; differences are measured from it
  std::uint32_t a2 = 0;  // second end
  double ln0 = 0;        // initial length
  double ln1 = 0;        // rest length
  double lne = 0;        // breaking length
  double ln = 0;         // current length, measured by every ApplyForces
  double str = 0;        // strength (stiffness); 0 means broken

  // Measures the link between the atoms' current positions and derives its
  // rest and breaking lengths from Shrink and Yield.
  static TAtomLink Create(const AtomField& field, std::uint32_t a1, std::uint32_t a2, double strength);

  // The difference from a1 to a2, each component moved by one map size toward
  // the nearer image of a2.
  void CalcD(const AtomField& field, double& dx, double& dy) const {
    const DoublePair d = ShortestDifference(field);
    dx = d[0];
    dy = d[1];
  }

  // Measures the link and breaks it when stretched beyond its breaking
  // length. Returns the displacement of a1; a2 receives its exact negatives,
  // after a1 (the map's pass adds both, since it knows where the sums lie).
  AtomForce ApplyForces(const AtomField& field) {
    const DoublePair d = ShortestDifference(field);
    ln = Length(d);
    if (ln > lne) str = 0;
    return FirstEndDisplacement(d);
  }

  // What the last ApplyForces of this step gave one end (0: a1, 1: a2), found
  // again from the positions it measured and the length and strength it left.
  AtomForce DisplacementOfEnd(const AtomField& field, unsigned end) const {
    const AtomForce d = FirstEndDisplacement(ShortestDifference(field));
    return end == 0 ? d : AtomForce{-d.fx, -d.fy};
  }

 private:
  static double Length(DoublePair d) {
    const DoublePair squares = d * d;
    return std::sqrt(squares[0] + squares[1]);
  }

  AtomForce FirstEndDisplacement(DoublePair d) const {
    // 0.05 as a float, widened: not the double nearest to 0.05.
    constexpr double kForceConstant = 0.05f;
    const double f = ((ln - ln1) * str) * kForceConstant;
    const DoublePair displacement = d * f;
    return {displacement[0], displacement[1]};
  }

  // Per component, two strict tests, the lower first; the second sees what
  // the first left. On an odd size the integer half makes the range
  // lopsided. Both lanes at once and without branches: subtracting a masked
  // size subtracts +0 where the test fails, which leaves every value as it is.
  DoublePair ShortestDifference(const AtomField& field) const {
    const AtomPosition& p1 = field.atoms[a1];
    const AtomPosition& p2 = field.atoms[a2];
    DoublePair d = DoublePair{p2.x, p2.y} - DoublePair{p1.x, p1.y};
    const PairMask below = d < -field.half;
    d = d - reinterpret_cast<DoublePair>(below & reinterpret_cast<PairMask>(-field.size));
    const PairMask above = d > field.half;
    d = d - reinterpret_cast<DoublePair>(above & reinterpret_cast<PairMask>(field.size));
    return d;
  }
};
