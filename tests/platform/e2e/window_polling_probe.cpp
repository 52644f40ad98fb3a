// Opens a window through the platform layer, prints "ready", runs a frame loop
// on the frame timer and reports on standard output what the window polling
// saw, while a script drives the window from outside. Every mode gives up
// after 30 s with exit status 1.
//   escape       ends with status 0 once Escape is seen held down
//   close        ends with status 0 once a close request is seen, and cleared
//   busy-escape  prints "busy", handles no event for 2 s, then watches Escape
//                for 1 s: status 0 when it is not seen
//   run          runs until a signal ends it; a close request ends it with 3
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "platform/graphics_window.h"
#include "platform/program.h"

namespace {

constexpr int kFramesPerSecond = 50;

// Shows frames until `seen` holds or `frames` have gone by; whether it held.
bool ShowFramesUntil(platform::GraphicsWindow& window, platform::TickTimer& timer, int frames,
                     const std::function<bool()>& seen) {
  for (int frame = 0; frame < frames; ++frame) {
    if (seen()) return true;
    window.Drawing().ClearBackBuffer();
    window.Drawing().PresentBackBuffer(0);
    timer.WaitForTimerTick();
  }
  return false;
}

int Report(const char* line, int status) {
  std::puts(line);
  std::fflush(stdout);
  return status;
}

bool EscapeHeld() { return platform::IsKeyDown(platform::kEscapeKey); }

}  // namespace

int main(int argc, char** argv) {
  platform::StartProgram(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  auto window = platform::OpenGraphicsWindow(200, 150);
  auto timer = platform::CreateTickTimer(kFramesPerSecond);
  const int giveUp = 30 * kFramesPerSecond;
  Report("ready", 0);

  if (mode == "escape") {
    return ShowFramesUntil(*window, *timer, giveUp, EscapeHeld) ? Report("escape held", 0) : 1;
  }
  if (mode == "close") {
    if (!ShowFramesUntil(*window, *timer, giveUp, platform::ConsumeCloseRequest)) return 1;
    return platform::ConsumeCloseRequest() ? Report("close request not cleared", 2) : Report("close requested", 0);
  }
  if (mode == "busy-escape") {
    Report("busy", 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return ShowFramesUntil(*window, *timer, kFramesPerSecond, EscapeHeld) ? Report("escape seen", 1)
                                                                          : Report("escape not seen", 0);
  }
  if (mode == "run") {
    return ShowFramesUntil(*window, *timer, giveUp, platform::ConsumeCloseRequest) ? Report("close requested", 3) : 1;
  }
  return Report("unknown mode", 1);
}
