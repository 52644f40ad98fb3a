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

  // Links in array order; addForces(atom, dx, dy) receives every displacement.
  template <class AddForces>
  void ApplyForces(std::uint32_t begin, std::uint32_t end, AddForces&& addForces) const {
    const AtomField field = Field();
    for (std::uint32_t k = begin; k < end; ++k) links[k].ApplyForces(field, addForces);
  }

  void Move(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t i = begin; i < end; ++i) Atom(i).Move(w, h);
  }
};
