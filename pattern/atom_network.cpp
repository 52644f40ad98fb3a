#include "pattern/atom_network.h"

// Each atom's sum is cleared before the first link that reaches it. The band's
// first and last rows are cleared first (the last one meets the first row's
// links when the band wraps around the whole map, and links of other bands
// reach both), every other row just before the links of the row above it,
// while it is about to be used. A row is final, and moved, once the row below
// it has applied its links.
void AtomNetwork::ApplyForcesAndMoveInnerRows(const Band& band) {
  if (band.begin == band.end) return;
  const auto row = static_cast<std::uint32_t>(w);
  NullForces(band.begin, band.begin + row);
  NullForces(band.end - row, band.end);
  ApplyLinksOfOtherBands(band.linksBefore);
  for (std::uint32_t rowBegin = band.begin; rowBegin < band.end; rowBegin += row) {
    if (rowBegin + 2 * row < band.end) NullForces(rowBegin + row, rowBegin + 2 * row);
    ApplyRowForces(band, rowBegin, rowBegin + row);
    if (rowBegin >= band.begin + 2 * row) Move(rowBegin - row, rowBegin);
  }
  ApplyLinksOfOtherBands(band.linksAfter);
}

void AtomNetwork::MoveEdgeRows(const Band& band) {
  if (band.begin == band.end) return;
  const auto row = static_cast<std::uint32_t>(w);
  Move(band.begin, band.begin + row);
  if (band.end - band.begin > row) Move(band.end - row, band.end);
}

void AtomNetwork::NullForces(std::uint32_t begin, std::uint32_t end) {
  for (std::uint32_t i = begin; i < end; ++i) Atom(i).NullForces();
}

// The four links of atom i are 4i to 4i + 3, all with i as their first end, so
// i's sum is carried in a register through them and stored once. A link from i
// to itself adds to i's sum both times; a second end in another band is left
// to that band.
void AtomNetwork::ApplyRowForces(const Band& band, std::uint32_t begin, std::uint32_t end) {
  const AtomField field = Field();
  const LinkArrays arrays(links);
  AtomForce* const sums = forces.data();
  const std::uint32_t bandBegin = band.begin;
  const std::uint32_t bandSize = band.end - band.begin;
  for (std::uint32_t i = begin; i < end; ++i) {
    const DoublePair position = field.Position(i);
    AtomForce sum = sums[i];
    const auto addToEnds = [&](std::uint32_t a2, const AtomForce& d) {
      sum.Add(d.fx, d.fy);
      if (a2 == i) {
        sum.Add(-d.fx, -d.fy);
      } else if (a2 - bandBegin < bandSize) {  // unsigned: an atom below the band wraps to a large value
        sums[a2].Add(-d.fx, -d.fy);
      }
    };
    // Unrolled, so that the two pairs' long chains from the square root on overlap.
#pragma GCC unroll 2
    for (std::uint32_t pair = 0; pair < 2; ++pair) {
      const std::uint32_t k = 4 * i + 2 * pair;
      const std::uint32_t a2 = arrays.a2[k];
      const std::uint32_t nextA2 = arrays.a2[k + 1];
      const auto [d, nextD] = TAtomLink(arrays, k).ApplyForcesWithNext(
          TAtomLink::ShortestDifference(position, field.Position(a2), field),
          TAtomLink::ShortestDifference(position, field.Position(nextA2), field));
      addToEnds(a2, d);
      addToEnds(nextA2, nextD);
    }
    sums[i] = sum;
  }
}

void AtomNetwork::ApplyLinksOfOtherBands(std::span<const std::uint32_t> linkIndices) {
  const AtomField field = Field();
  const LinkArrays arrays(links);
  for (std::uint32_t k : linkIndices) {
    const AtomForce d = TAtomLink(arrays, k).SecondEndDisplacement(field);
    Atom(arrays.a2[k]).AddForces(d.fx, d.fy);
  }
}

void AtomNetwork::Move(std::uint32_t begin, std::uint32_t end) {
  for (std::uint32_t i = begin; i < end; ++i) Atom(i).Move(w, h);
}
