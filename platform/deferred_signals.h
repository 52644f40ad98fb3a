#pragma once

#include <signal.h>

#include <array>

// Holds back, while it lives, the signals that would end the program from
// outside (hangup, interrupt, quit, terminate, alarm, the user signals, the
// limits on processor time and file size), so that work which must not be cut
// off halfway is finished or undone first. Whichever thread a signal reaches,
// it is only noted; when the object goes, the earlier handling returns and
// each signal noted is raised again, so the program then ends, or handles it,
// as it would have. A signal that is ignored stays ignored throughout. One
// object at a time.
namespace platform {

class DeferredSignals {
 public:
  DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;
  ~DeferredSignals();

 private:
  static constexpr std::array<int, 9> kSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM,
                                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

  std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace platform
