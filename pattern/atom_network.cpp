#include "pattern/atom_network.h"

#include <algorithm>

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

ThreadedStep::ThreadedStep(const AtomNetwork& network, int workers)
    : network_(network),
      team_(static_cast<int>(std::clamp<std::int64_t>(workers, 1, network.h))) {
  CutBands(team_.Size());
  ListLinksOfOtherBands();
}

void ThreadedStep::CutBands(std::int64_t bands) {
  const std::int64_t rows = network_.h;
  for (std::int64_t band = 0; band < bands; ++band) {
    bands_.push_back({static_cast<std::uint32_t>(band * rows / bands * network_.w),
                      static_cast<std::uint32_t>((band + 1) * rows / bands * network_.w), {}, {}});
  }
}

// A link belongs to the band of its first end. Scanning the links in order
// lists each band's links from other bands in link order.
void ThreadedStep::ListLinksOfOtherBands() {
  const AtomLinks& links = network_.links;
  const auto bandOf = [this](std::uint32_t atom) {
    return static_cast<std::size_t>(std::upper_bound(bands_.begin(), bands_.end(), atom,
                                                     [](std::uint32_t a, const AtomNetwork::Band& band) {
                                                       return a < band.end;
                                                     }) -
                                    bands_.begin());
  };
  std::vector<std::vector<std::uint32_t>> before(bands_.size()), after(bands_.size());
  for (std::uint32_t k = 0; k < links.size(); ++k) {
    const std::size_t from = bandOf(links.a1[k]);
    const std::size_t to = bandOf(links.a2[k]);
    if (from < to) before[to].push_back(k);
    if (from > to) after[to].push_back(k);
  }
  for (std::size_t band = 0; band < bands_.size(); ++band) {
    linksOfOtherBands_.insert(linksOfOtherBands_.end(), before[band].begin(), before[band].end());
    linksOfOtherBands_.insert(linksOfOtherBands_.end(), after[band].begin(), after[band].end());
  }
  const std::uint32_t* next = linksOfOtherBands_.data();
  for (std::size_t band = 0; band < bands_.size(); ++band) {
    bands_[band].linksBefore = {next, before[band].size()};
    next += before[band].size();
    bands_[band].linksAfter = {next, after[band].size()};
    next += after[band].size();
  }
}

void ThreadedStep::Run() {
  team_.Run([this](int band) { StepBand(bands_[static_cast<std::size_t>(band)]); });
}

// A band's edge rows are read by the links of the bands next to it: they move
// once every band has applied its forces.
void ThreadedStep::StepBand(const AtomNetwork::Band& band) {
  network_.ApplyForcesAndMoveInnerRows(band);
  team_.WaitForAll();
  network_.MoveEdgeRows(band);
}
