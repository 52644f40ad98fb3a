#include "pattern/thread_team.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

// Long enough to bridge the gap between steps run back to back and the
// members' small differences in speed within a step; short against the time
// between two frames' steps.
constexpr std::chrono::microseconds kSpinBeforeSleep{50};

void PauseInSpin() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Returns the atomic's value once reached(value) holds, read with acquire.
// Spins first, as the value usually comes within microseconds, then sleeps
// until a change is notified.
template <typename T, typename Reached>
T AwaitValue(const std::atomic<T>& atomic, Reached reached) {
  const auto spinEnd = std::chrono::steady_clock::now() + kSpinBeforeSleep;
  T value = atomic.load(std::memory_order_acquire);
  while (!reached(value) && std::chrono::steady_clock::now() < spinEnd) {
    PauseInSpin();
    value = atomic.load(std::memory_order_acquire);
  }
  while (!reached(value)) {
    atomic.wait(value, std::memory_order_acquire);
    value = atomic.load(std::memory_order_acquire);
  }
  return value;
}

}  // namespace

ThreadTeam::ThreadTeam(int size) {
  helpers_.reserve(static_cast<std::size_t>(std::max(size - 1, 0)));
  for (int member = 1; member < size; ++member) {
    try {
      helpers_.emplace_back([this, member] { Serve(member); });
    } catch (const std::exception&) {
      break;  // no thread or no memory for one: the team works with those that started
    }
  }
}

ThreadTeam::~ThreadTeam() {
  share_ = nullptr;
  rounds_.fetch_add(1, std::memory_order_release);
  rounds_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

// The round's share and the count of busy helpers are written before the
// round is released; a helper takes the round with acquire and ends it by
// lowering the count with release, which the caller's wait acquires. The next
// round's writes come only after that, so no helper reads them early.
void ThreadTeam::Run(const Share& share) {
  share_ = &share;
  helpersBusy_.store(static_cast<std::int32_t>(helpers_.size()), std::memory_order_relaxed);
  rounds_.fetch_add(1, std::memory_order_release);
  rounds_.notify_all();
  share(0);
  AwaitValue(helpersBusy_, [](std::int32_t busy) { return busy == 0; });
}

void ThreadTeam::Serve(int member) {
  std::uint32_t round = 0;
  for (;;) {
    round = AwaitValue(rounds_, [round](std::uint32_t r) { return r != round; });
    if (share_ == nullptr) return;
    (*share_)(member);
    if (helpersBusy_.fetch_sub(1, std::memory_order_acq_rel) == 1) helpersBusy_.notify_one();
  }
}

// The arrivals form one release sequence, which the last arrival acquires
// whole; it then resets the count and releases the crossing to the members
// waiting for it. None of them arrives again before it has seen the crossing,
// so none meets the old count.
void ThreadTeam::WaitForAll() {
  const std::uint32_t crossing = crossings_.load(std::memory_order_relaxed);
  if (arrivals_.fetch_add(1, std::memory_order_acq_rel) + 1 < Size()) {
    AwaitValue(crossings_, [crossing](std::uint32_t c) { return c != crossing; });
    return;
  }
  arrivals_.store(0, std::memory_order_relaxed);
  crossings_.fetch_add(1, std::memory_order_release);
  crossings_.notify_all();
}
