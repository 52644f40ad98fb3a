#include "pattern/threaded_step.h"

#include <algorithm>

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
  network_.ApplyForces(band);
  team_.WaitForAll();
  network_.MoveEdgeRows(band);
}
