#pragma once

#include <functional>

// Shows `frames` frames, each drawn by showFrame and followed by a wait for the
// next tick of a fresh CreateTickTimer(50.0), and gives the frames a second:
// 50.0 when a frame takes under 20 ms and the timer does not drift.
double FramesPerSecondPacedByTheTimer(int frames, const std::function<void()>& showFrame);
