#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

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

// The links of a map, one array for each field of a link: element k of each
// belongs to link k. A step then streams only the fields it reads and writes.
struct AtomLinks {
  std::vector<std::uint32_t> a1;  // first end; differences are measured from it
  std::vector<std::uint32_t> a2;  // second end
  std::vector<double> ln0;        // initial length
  std::vector<double> ln1;        // rest length
  std::vector<double> lne;        // breaking length
  std::vector<double> ln;         // current length, measured by every ApplyForces
  std::vector<double> str;        // strength (stiffness); 0 means broken

  std::size_t size() const { return a1.size(); }
  bool empty() const { return a1.empty(); }
  void reserve(std::size_t count);
};

// A spring between two atoms, named by their indices in the map's atoms: link
// k of the map's AtomLinks. It pulls or pushes its atoms along their shortest
// difference on the torus and, once stretched beyond its breaking length,
// breaks for good (strength 0).
class TAtomLink {
 public:
  TAtomLink(AtomLinks& links, std::uint32_t k) : links_(links), k_(k) {}

  // Adds a link measured between the atoms' current positions, its rest and
  // breaking lengths derived from Shrink and Yield.
  static TAtomLink Create(AtomLinks& links, const AtomField& field, std::uint32_t a1, std::uint32_t a2,
                          double strength);

  // The difference from a1 to a2, each component moved by one map size toward
  // the nearer image of a2.
  void CalcD(const AtomField& field, double& dx, double& dy) const {
    const DoublePair d = ShortestDifference(field);
    dx = d[0];
    dy = d[1];
  }

  // Measures two links, breaking each that is stretched beyond its breaking
  // length, and returns the displacement of each one's a1; its a2 receives
  // the exact negatives, after a1 (the map's pass adds them, since it knows
  // where the sums lie). Each link is computed exactly as it would be alone;
  // two at a time, one instruction takes both square roots.
  static std::array<AtomForce, 2> ApplyForces(TAtomLink first, TAtomLink second, const AtomField& field) {
    const DoublePair d1 = first.ShortestDifference(field);
    const DoublePair d2 = second.ShortestDifference(field);
    const DoublePair squares1 = d1 * d1;
    const DoublePair squares2 = d2 * d2;
    const DoublePair lengths =
        SquareRoots(DoublePair{squares1[0], squares2[0]} + DoublePair{squares1[1], squares2[1]});
    first.links_.ln[first.k_] = lengths[0];
    second.links_.ln[second.k_] = lengths[1];
    return {first.BreakAndDisplace(d1), second.BreakAndDisplace(d2)};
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

  AtomForce BreakAndDisplace(DoublePair d) {
    if (links_.ln[k_] > links_.lne[k_]) links_.str[k_] = 0;
    return FirstEndDisplacement(d);
  }

  AtomForce FirstEndDisplacement(DoublePair d) const {
    // 0.05 as a float, widened: not the double nearest to 0.05.
    constexpr double kForceConstant = 0.05f;
    const double f = ((links_.ln[k_] - links_.ln1[k_]) * links_.str[k_]) * kForceConstant;
    const DoublePair displacement = d * f;
    return {displacement[0], displacement[1]};
  }

  // Per component, two strict tests, the lower first; the second sees what
  // the first left. On an odd size the integer half makes the range
  // lopsided. Both lanes at once and without branches: subtracting a masked
  // size subtracts +0 where the test fails, which leaves every value as it is.
  DoublePair ShortestDifference(const AtomField& field) const {
    const AtomPosition& p1 = field.atoms[links_.a1[k_]];
    const AtomPosition& p2 = field.atoms[links_.a2[k_]];
    DoublePair d = DoublePair{p2.x, p2.y} - DoublePair{p1.x, p1.y};
    const PairMask below = d < -field.half;
    d = d - reinterpret_cast<DoublePair>(below & reinterpret_cast<PairMask>(-field.size));
    const PairMask above = d > field.half;
    d = d - reinterpret_cast<DoublePair>(above & reinterpret_cast<PairMask>(field.size));
    return d;
  }

  AtomLinks& links_;
  std::uint32_t k_;
};
