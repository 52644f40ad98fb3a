#pragma once

#include <memory>

// The frame timer of a windowed program. This header needs no SDL header.
namespace platform {

class TickTimer {
 public:
  virtual ~TickTimer() = default;
  // Handles the window's events, sleeping in between, until a tick has come
  // since the previous wait; returns at once when ticks came already. Gives the
  // number of ticks since the previous wait.
  virtual int WaitForTimerTick() = 0;
};

// A timer ticking every 1000 / frequency milliseconds (the quotient truncated)
// at fixed deadlines from its start, so it does not drift; ticks that come while
// the main thread is busy are counted. When it cannot start (a frequency with no
// period of 1 ms or more, or a system that refuses), the program ends with a
// message on standard error and exit status 255.
std::unique_ptr<TickTimer> CreateTickTimer(float frequency);

}  // namespace platform
