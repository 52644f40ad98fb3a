#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pattern/atom.h"
#include "pattern/thread_team.h"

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

// A simulation step shared by a team of threads, bit for bit the step on one
// thread. The map's rows are cut into bands, one for each thread. A band's
// thread sums its atoms' displacements in link order: first those of the links
// of earlier bands that end in them, measured anew, then its own links', then
// those of later bands' links that end in them. It moves every row of the band
// but the first and last, which other bands read; when all bands are done,
// those are moved. The team's helpers sleep between steps.
class ThreadedStep {
 public:
  // More workers than rows are not used, nor those whose threads cannot be
  // started: then the calling thread may be left to step alone.
  ThreadedStep(const AtomNetwork& network, int workers);

  void Run();
  int Workers() const { return team_.Size(); }

 private:
  void CutBands(std::int64_t bands);
  void ListLinksOfOtherBands();
  void StepBand(const AtomNetwork::Band& band);

  AtomNetwork network_;
  ThreadTeam team_;
  std::vector<AtomNetwork::Band> bands_;
  std::vector<std::uint32_t> linksOfOtherBands_;  // what the bands' spans show
};
