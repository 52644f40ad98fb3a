#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "pattern/atom.h"
#include "pattern/atom_position.h"

// The atoms a link reads: their positions, in atom order, on a map w units
// wide and h units high that wraps around at its edges.
struct AtomField {
  std::span<const AtomPosition> atoms;
  int w = 0;
  int h = 0;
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
    const AtomPosition& p1 = field.atoms[a1];
    const AtomPosition& p2 = field.atoms[a2];
    dx = ShortestDifference(p2.x - p1.x, field.w);
    dy = ShortestDifference(p2.y - p1.y, field.h);
  }

  // Measures the link, breaks it when stretched beyond its breaking length and
  // hands both ends their displacements to addForces(atom, dx, dy): a1 first,
  // then a2 with the exact negatives.
  template <class AddForces>
  void ApplyForces(const AtomField& field, AddForces&& addForces) {
    double dx = 0;
    double dy = 0;
    CalcD(field, dx, dy);
    ln = std::sqrt(dx * dx + dy * dy);
    if (ln > lne) str = 0;
    const AtomForce d = FirstEndDisplacement(dx, dy);
    addForces(a1, d.fx, d.fy);
    addForces(a2, -d.fx, -d.fy);
  }

  // What the last ApplyForces of this step gave one end (0: a1, 1: a2), found
  // again from the positions it measured and the length and strength it left.
  AtomForce DisplacementOfEnd(const AtomField& field, unsigned end) const {
    double dx = 0;
    double dy = 0;
    CalcD(field, dx, dy);
    const AtomForce d = FirstEndDisplacement(dx, dy);
    return end == 0 ? d : AtomForce{-d.fx, -d.fy};
  }

 private:
  AtomForce FirstEndDisplacement(double dx, double dy) const {
    // 0.05 as a float, widened: not the double nearest to 0.05.
    constexpr double kForceConstant = 0.05f;
    const double f = ((ln - ln1) * str) * kForceConstant;
    return {dx * f, dy * f};
  }

  // Two strict tests, the lower first; the second sees what the first left.
  // On an odd size the integer half makes the range lopsided.
  static double ShortestDifference(double d, int size) {
    const int half = size / 2;
    if (d < -half) d = d + size;
    if (d > half) d = d - size;
    return d;
  }
};
