#pragma once

#include <cstdint>
#include <vector>

#include "pattern/atom_network.h"
#include "pattern/thread_team.h"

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
