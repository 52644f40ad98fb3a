#include "platform/graphics_window.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>

#include "platform/gui/sdl_events.h"
#include "platform/gui/sdl_subsystems.h"
#include "platform/gui/tick_period.h"
#include "platform/program.h"

namespace platform {
namespace {

const char* const kTimerFailure = "cannot start the frame timer";

// Ticks on a thread of its own, sleeping to deadlines counted from its start:
// a timer re-armed from each wake-up would fall behind by the wake-up's delay.
// It posts a wake-up event only when no tick is pending, so a busy main thread
// finds one event however many ticks it missed, and nothing else is crowded out
// of the queue.
class ThreadTickTimer final : public TickTimer {
 public:
  explicit ThreadTickTimer(std::chrono::milliseconds period)
      : events_(SDL_INIT_EVENTS, kTimerFailure), period_(period), ticker_([this](std::stop_token stop) { Tick(stop); }) {}

  int WaitForTimerTick() override {
    for (;;) {
      gui::HandlePendingEvents();
      if (const int ticks = pendingTicks_.exchange(0); ticks > 0) return ticks;
      gui::WaitForEvents();
    }
  }

 private:
  void Tick(std::stop_token stop) {
    auto deadline = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
      deadline += period_;
      sleep_.wait_until(lock, stop, deadline, [] { return false; });
      if (stop.stop_requested()) return;
      if (pendingTicks_.fetch_add(1) == 0) PostWakeUp();
    }
  }

  static void PostWakeUp() {
    SDL_Event event{};
    event.type = gui::TickEventType();
    SDL_PushEvent(&event);
  }

  gui::SdlSubsystems events_;
  const std::chrono::milliseconds period_;
  std::atomic<int> pendingTicks_{0};
  std::mutex mutex_;
  std::condition_variable_any sleep_;
  std::jthread ticker_;  // last, so it stops before the members it uses go
};

}  // namespace

std::unique_ptr<TickTimer> CreateTickTimer(float frequency) {
  const auto period = gui::TickPeriod(frequency);
  if (!period) RaiseRuntimeError(std::string(kTimerFailure) + ": " + std::to_string(frequency) + " ticks a second give no period of 1 ms or more");
  try {
    return std::make_unique<ThreadTickTimer>(*period);
  } catch (const std::system_error& error) {
    RaiseRuntimeError(std::string(kTimerFailure) + ": " + error.what());
  }
}

}  // namespace platform
