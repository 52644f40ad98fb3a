#include "platform/deferred_signals.h"

#include <atomic>

namespace platform {
namespace {

// Set by whichever thread a signal reaches: lock-free, so safe in a handler.
std::array<std::atomic<bool>, NSIG> noted;
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteSignal(int signal) { noted[static_cast<std::size_t>(signal)] = true; }

}  // namespace

DeferredSignals::DeferredSignals() {
  struct sigaction noting = {};
  noting.sa_handler = NoteSignal;
  noting.sa_flags = SA_RESTART;  // a write or a wait goes on where it was
  sigemptyset(&noting.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    noted[static_cast<std::size_t>(kSignals[i])] = false;
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // An ignored signal stays ignored, so it is never noted nor raised again.
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &noting, nullptr);
  }
}

DeferredSignals::~DeferredSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  for (const int signal : kSignals) {
    if (noted[static_cast<std::size_t>(signal)]) raise(signal);
  }
}

}  // namespace platform
