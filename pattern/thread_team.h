#pragma once

#include <barrier>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// A fixed team of threads that run one job together, again and again: every
// worker runs each phase of the job for its own share, and no worker starts a
// phase before all have finished the one before. The calling thread is
// worker 0; the others wait on the barrier between runs.
class ThreadTeam {
 public:
  // work(phase, worker) for phases 0 to phases - 1.
  using Work = std::function<void(int phase, int worker)>;

  // Nothing when the system cannot start that many threads.
  static std::unique_ptr<ThreadTeam> Start(int workers, int phases, Work work);

  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  // Runs every phase on every worker; returns when all are done.
  void Run();

  int Workers() const { return workers_; }

 private:
  ThreadTeam(int workers, int phases, Work work);
  void Serve(int worker);
  void RunPhases(int worker);
  void StopStarted();

  const int workers_;
  const int phases_;
  const Work work_;
  bool stopping_ = false;
  std::barrier<> barrier_;
  // Last, so that the threads end before the barrier goes.
  std::vector<std::jthread> threads_;
};
