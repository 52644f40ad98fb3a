#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The calling thread and a few helper threads that share work in rounds, each
// member running its own share. Between rounds, and while they wait for each
// other within one, members spin for a moment only and then sleep in the
// kernel, so that a team idle between the frames' steps leaves the processors
// to other threads.
//
// Handoffs are release/acquire: everything the caller wrote before Run is seen
// by every share, everything a member wrote before WaitForAll is seen by every
// member after it, and everything the shares wrote is seen once Run returns.
class ThreadTeam {
 public:
  using Share = std::function<void(int member)>;

  // The calling thread and size - 1 helpers. A helper that cannot be started
  // makes the team smaller, down to the calling thread alone.
  explicit ThreadTeam(int size);
  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  int Size() const { return static_cast<int>(helpers_.size()) + 1; }

  // Runs share(member) once for every member from 0 to Size() - 1, member 0
  // on the calling thread, and returns when all have returned. Only one
  // thread calls Run.
  void Run(const Share& share);

  // Inside a share, which must call it as often as every other share: returns
  // once every member has called it.
  void WaitForAll();

 private:
  void Serve(int member);

  std::vector<std::thread> helpers_;
  const Share* share_ = nullptr;  // the round's share; none tells the helpers to end
  std::atomic<std::uint32_t> rounds_{0};
  std::atomic<std::int32_t> helpersBusy_{0};
  std::atomic<std::int32_t> arrivals_{0};
  std::atomic<std::uint32_t> crossings_{0};
};
