/*
 * Gives the frames a second over a run in which each frame is drawn and then held until the next
 * tick of a fresh 50-tick timer.
 */
#include "bench/paced_frames.h"

#include <chrono>

#include "platform/graphics_window.h"

double FramesPerSecondPacedByTheTimer(int frames, const std::function<void()>& showFrame) {
  const auto timer = platform::CreateTickTimer(50.0f);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    showFrame();
    timer->WaitForTimerTick();
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return frames / seconds.count();
}
