#include "pattern/thread_team.h"

#include <system_error>
#include <utility>

std::unique_ptr<ThreadTeam> ThreadTeam::Start(int workers, int phases, Work work) {
  std::unique_ptr<ThreadTeam> team(new ThreadTeam(workers, phases, std::move(work)));
  if (static_cast<int>(team->threads_.size()) != workers - 1) return nullptr;
  return team;
}

ThreadTeam::ThreadTeam(int workers, int phases, Work work)
    : workers_(workers), phases_(phases), work_(std::move(work)), barrier_(workers) {
  threads_.reserve(static_cast<std::size_t>(workers - 1));
  try {
    for (int worker = 1; worker < workers; ++worker) threads_.emplace_back([this, worker] { Serve(worker); });
  } catch (const std::system_error&) {
    StopStarted();
  }
}

ThreadTeam::~ThreadTeam() {
  if (!stopping_) StopStarted();
}

// Releases the threads that did start: the arrivals of those that did not are
// made for them, so that the waiting ones see the stop.
void ThreadTeam::StopStarted() {
  stopping_ = true;
  const auto missing = static_cast<std::ptrdiff_t>(workers_ - 1) - static_cast<std::ptrdiff_t>(threads_.size());
  if (missing > 0) (void)barrier_.arrive(missing);
  barrier_.arrive_and_wait();
}

void ThreadTeam::Run() {
  barrier_.arrive_and_wait();
  RunPhases(0);
}

void ThreadTeam::Serve(int worker) {
  for (;;) {
    barrier_.arrive_and_wait();
    if (stopping_) return;
    RunPhases(worker);
  }
}

void ThreadTeam::RunPhases(int worker) {
  for (int phase = 0; phase < phases_; ++phase) {
    work_(phase, worker);
    barrier_.arrive_and_wait();
  }
}
