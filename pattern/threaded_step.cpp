#include "pattern/threaded_step.h"

#include <algorithm>

namespace {

enum Phase { kApplyLinks, kSumWaitingAtoms, kMoveAtoms, kPhases };

}  // namespace

std::unique_ptr<ThreadedStep> ThreadedStep::Start(const AtomNetwork& network, int workers) {
  std::unique_ptr<ThreadedStep> step(new ThreadedStep(network, workers));
  step->team_ = ThreadTeam::Start(static_cast<int>(step->bandBegin_.size()) - 1, kPhases,
                                  [s = step.get()](int phase, int worker) { s->RunPhase(phase, worker); });
  if (!step->team_) return nullptr;
  return step;
}

ThreadedStep::ThreadedStep(const AtomNetwork& network, int workers) : network_(network) {
  const std::int64_t rows = network.h;
  const std::int64_t bands = std::clamp<std::int64_t>(workers, 1, rows);
  for (std::int64_t band = 0; band <= bands; ++band) {
    bandBegin_.push_back(static_cast<std::uint32_t>(band * rows / bands * network.w));
  }
  MarkWaitingAtoms(static_cast<int>(bands));
  ListLinkEndsOfWaitingAtoms();
}

// An atom waits when a link of another band ends in it. Links of a band have
// their first ends in it, so only second ends can cross.
void ThreadedStep::MarkWaitingAtoms(int bands) {
  waits_.assign(network_.positions.size(), 0);
  for (int band = 0; band < bands; ++band) {
    const std::uint32_t begin = bandBegin_[band];
    const std::uint32_t end = bandBegin_[band + 1];
    for (std::uint32_t k = 4 * begin; k < 4 * end; ++k) {
      const std::uint32_t a2 = network_.links.a2[k];
      if (a2 < begin || a2 >= end) waits_[a2] = 1;
    }
  }
  for (std::uint32_t atom = 0; atom < waits_.size(); ++atom) {
    if (waits_[atom]) waitingAtoms_.push_back(atom);
  }
  for (std::uint32_t begin : bandBegin_) waitingBegin_.push_back(WaitingIndex(begin));
}

void ThreadedStep::ListLinkEndsOfWaitingAtoms() {
  endsBegin_.assign(waitingAtoms_.size() + 1, 0);
  const auto forEachWaitingEnd = [this](auto&& visit) {
    const AtomLinks& links = network_.links;
    for (std::uint32_t k = 0; k < links.size(); ++k) {
      if (waits_[links.a1[k]]) visit(WaitingIndex(links.a1[k]), 2 * k);
      if (waits_[links.a2[k]]) visit(WaitingIndex(links.a2[k]), 2 * k + 1);
    }
  };
  forEachWaitingEnd([this](std::uint32_t index, std::uint32_t) { ++endsBegin_[index + 1]; });
  for (std::size_t i = 1; i < endsBegin_.size(); ++i) endsBegin_[i] += endsBegin_[i - 1];
  ends_.resize(endsBegin_.back());
  std::vector<std::uint32_t> next(endsBegin_.begin(), endsBegin_.end() - 1);
  forEachWaitingEnd([this, &next](std::uint32_t index, std::uint32_t end) { ends_[next[index]++] = end; });
}

std::uint32_t ThreadedStep::WaitingIndex(std::uint32_t atom) const {
  return static_cast<std::uint32_t>(std::lower_bound(waitingAtoms_.begin(), waitingAtoms_.end(), atom) -
                                    waitingAtoms_.begin());
}

void ThreadedStep::RunPhase(int phase, int worker) const {
  switch (phase) {
    case kApplyLinks:
      ApplyBandLinks(worker);
      break;
    case kSumWaitingAtoms:
      SumWaitingAtoms(worker);
      break;
    case kMoveAtoms:
      network_.Move(bandBegin_[worker], bandBegin_[worker + 1]);
      break;
  }
}

void ThreadedStep::ApplyBandLinks(int worker) const {
  const std::uint32_t begin = bandBegin_[worker];
  const std::uint32_t end = bandBegin_[worker + 1];
  network_.ApplyForces(
      begin, end,
      [this](std::uint32_t atom, const AtomForce& sum) {
        if (!waits_[atom]) network_.forces[atom] = sum;
      },
      [this](std::uint32_t atom, double dx, double dy) {
        if (!waits_[atom]) network_.forces[atom].Add(dx, dy);
      });
}

void ThreadedStep::SumWaitingAtoms(int worker) const {
  const AtomField field = network_.Field();
  for (std::uint32_t i = waitingBegin_[worker]; i < waitingBegin_[worker + 1]; ++i) {
    TAtom atom = network_.Atom(waitingAtoms_[i]);
    atom.NullForces();
    for (std::uint32_t e = endsBegin_[i]; e < endsBegin_[i + 1]; ++e) {
      const AtomForce d = TAtomLink(network_.links, ends_[e] / 2).DisplacementOfEnd(field, ends_[e] % 2);
      atom.AddForces(d.fx, d.fy);
    }
  }
}
