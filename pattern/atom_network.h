#pragma once

#include <cstdint>
#include <span>

#include "pattern/atom.h"
#include "pattern/atom_link.h"

// The arrays of a map as a simulation step works on them, and the step's
// work on a band of whole rows, which is all of the map on one thread.
struct AtomNetwork {
  // Rows begin / w to end / w - 1: its atoms, whose links are the band's own,
  // and the links of other bands that end in its atoms, in link order: those
  // that come before the band's own links and those that come after them.
  struct Band {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::span<const std::uint32_t> linksBefore;
    std::span<const std::uint32_t> linksAfter;
  };

  std::span<AtomPosition> positions;
  std::span<AtomForce> forces;
  AtomLinks& links;
  int w = 0;
  int h = 0;

  AtomField Field() const { return {positions, w, h}; }
  TAtom Atom(std::uint32_t index) { return {positions[index], forces[index]}; }

  // Sums the displacements of the band's atoms, each in link order, and moves
  // every row of the band that no other band reads or adds to: all but its
  // first and last. Writes no other band's atoms. The rows a link reaches are
  // its first end's and the two next to it.
  void ApplyForcesAndMoveInnerRows(const Band& band);

  // Once every band's forces are applied: moves the first and last rows.
  void MoveEdgeRows(const Band& band);

  // Adds each atom's displacement to its position, wrapped into the map.
  void Move(std::uint32_t begin, std::uint32_t end);

 private:
  void NullForces(std::uint32_t begin, std::uint32_t end);
  void ApplyRowForces(const Band& band, std::uint32_t begin, std::uint32_t end);
  void ApplyLinksOfOtherBands(std::span<const std::uint32_t> linkIndices);
};
