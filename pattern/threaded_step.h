#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pattern/atom_network.h"
#include "pattern/thread_team.h"

// A simulation step shared by a team of threads, bit for bit the step on one
// thread. Each worker takes a band of whole rows. It clears its atoms'
// displacements and runs its atoms' links (their first ends are its own) in
// link order, adding directly to every atom that no link of another band
// reaches. The sum of an atom that such a link reaches waits until every link
// has measured itself; then its worker sums all of its link ends again, in
// link order, from the lengths and strengths the links left. Last, every
// worker moves its atoms.
class ThreadedStep {
 public:
  // Nothing when the threads cannot be started. The map needs at least one
  // link; more workers than rows are not used.
  static std::unique_ptr<ThreadedStep> Start(const AtomNetwork& network, int workers);

  void Run() { team_->Run(); }
  int Workers() const { return team_->Workers(); }

 private:
  ThreadedStep(const AtomNetwork& network, int workers);
  void MarkWaitingAtoms(int bands);
  void ListLinkEndsOfWaitingAtoms();
  void RunPhase(int phase, int worker) const;
  void ApplyBandLinks(int worker) const;
  void SumWaitingAtoms(int worker) const;
  std::uint32_t WaitingIndex(std::uint32_t atom) const;

  AtomNetwork network_;
  std::vector<std::uint32_t> bandBegin_;     // first atom of each band, then the number of atoms
  std::vector<std::uint8_t> waits_;          // per atom: 1 when its sum waits for all links
  std::vector<std::uint32_t> waitingAtoms_;  // the atoms that wait, in atom order
  std::vector<std::uint32_t> waitingBegin_;  // per band: its first waiting atom, then their number
  std::vector<std::uint32_t> endsBegin_;     // per waiting atom: its first link end, then their number
  std::vector<std::uint32_t> ends_;          // link index x 2, plus 1 for a link's second end
  std::unique_ptr<ThreadTeam> team_;
};
