#pragma once

#include <cstdint>
#include <span>

#include "pattern/atom.h"
#include "pattern/atom_link.h"

// The arrays of a map as a simulation step works on them, with the passes of
// a step over any range of atoms or links.
struct AtomNetwork {
  std::span<AtomPosition> positions;
  std::span<AtomForce> forces;
  std::span<TAtomLink> links;
  int w = 0;
  int h = 0;

  AtomField Field() const { return {positions, w, h}; }
  TAtom Atom(std::uint32_t index) const { return {positions[index], forces[index]}; }

  void NullForces(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) Atom(i).NullForces();
  }

  // Applies the links of atoms begin to end - 1 in array order. The four
  // links of atom i are 4i to 4i + 3, all with i as their first end, so i's
  // sum is carried in a register through them and handed to
  // storeFirstEnd(i, force) once; addToSecondEnd(atom, dx, dy) receives every
  // other displacement. A link from i to itself adds to i's sum both times.
  template <class StoreFirstEnd, class AddToSecondEnd>
  void ApplyForces(std::uint32_t begin, std::uint32_t end, StoreFirstEnd&& storeFirstEnd,
                   AddToSecondEnd&& addToSecondEnd) const {
    const AtomField field = Field();
    for (std::uint32_t i = begin; i < end; ++i) {
      AtomForce sum = forces[i];
      for (std::uint32_t k = 4 * i; k < 4 * i + 4; ++k) {
        TAtomLink& link = links[k];
        const AtomForce d = link.ApplyForces(field);
        sum.Add(d.fx, d.fy);
        if (link.a2 == i) {
          sum.Add(-d.fx, -d.fy);
        } else {
          addToSecondEnd(link.a2, -d.fx, -d.fy);
        }
      }
      storeFirstEnd(i, sum);
    }
  }

  void Move(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) Atom(i).Move(w, h);
  }
};
