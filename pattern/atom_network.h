#pragma once

#include <cstdint>
#include <span>

#include "pattern/atom.h"
#include "pattern/atom_link.h"

// The arrays of a map as a simulation step works on them, with the three
// passes of a step over any range of atoms (and, for the links, their links).
struct AtomNetwork {
  std::span<AtomPosition> positions;
  std::span<AtomForce> forces;
  AtomLinks& links;
  int w = 0;
  int h = 0;

  AtomField Field() const { return {positions, w, h}; }
  TAtom Atom(std::uint32_t index) const { return {positions[index], forces[index]}; }

  void NullForces(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) Atom(i).NullForces();
  }

  // Applies the links of atoms begin to end - 1, whole rows, in array order,
  // each atom's sum cleared before the first link that reaches it. A row's
  // links reach only it and the rows next to it, so the range's first and
  // last rows are cleared first (the last one meets the first row's links
  // when the range wraps around the whole map) and every other row just
  // before the links of the row above it, while it is about to be used.
  template <class StoreFirstEnd, class AddToSecondEnd>
  void ApplyForces(std::uint32_t begin, std::uint32_t end, StoreFirstEnd&& storeFirstEnd,
                   AddToSecondEnd&& addToSecondEnd) const {
    if (begin == end) return;
    const auto row = static_cast<std::uint32_t>(w);
    NullForces(begin, begin + row);
    NullForces(end - row, end);
    for (std::uint32_t rowBegin = begin; rowBegin < end; rowBegin += row) {
      if (rowBegin + 2 * row < end) NullForces(rowBegin + row, rowBegin + 2 * row);
      ApplyRowForces(rowBegin, rowBegin + row, storeFirstEnd, addToSecondEnd);
    }
  }

  // Applies the links of atoms begin to end - 1 in array order. The four
  // links of atom i are 4i to 4i + 3, all with i as their first end, so i's
  // sum is carried in a register through them and handed to
  // storeFirstEnd(i, force) once; addToSecondEnd(atom, dx, dy) receives every
  // other displacement. A link from i to itself adds to i's sum both times.
  template <class StoreFirstEnd, class AddToSecondEnd>
  void ApplyRowForces(std::uint32_t begin, std::uint32_t end, StoreFirstEnd& storeFirstEnd,
                      AddToSecondEnd& addToSecondEnd) const {
    const AtomField field = Field();
    for (std::uint32_t i = begin; i < end; ++i) {
      AtomForce sum = forces[i];
      const auto addToEnds = [&](std::uint32_t k, const AtomForce& d) {
        sum.Add(d.fx, d.fy);
        if (links.a2[k] == i) {
          sum.Add(-d.fx, -d.fy);
        } else {
          addToSecondEnd(links.a2[k], -d.fx, -d.fy);
        }
      };
      for (std::uint32_t k = 4 * i; k < 4 * i + 4; k += 2) {
        const auto [d1, d2] = TAtomLink::ApplyForces({links, k}, {links, k + 1}, field);
        addToEnds(k, d1);
        addToEnds(k + 1, d2);
      }
      storeFirstEnd(i, sum);
    }
  }

  void Move(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) Atom(i).Move(w, h);
  }
};
