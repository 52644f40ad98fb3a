#pragma once

#include <memory>

#include "platform/drawing_layer.h"

// The window of a windowed program, drawn through a 2-D drawing layer over
// OpenGL; its frame timer; its keyboard and close polling. This header needs
// no SDL or OpenGL header.
namespace platform {

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  virtual DrawingLayer& Drawing() = 0;
  // Hides the window, as a window manager's minimise does, or shows it again.
  virtual void SetShown(bool shown) = 0;
};

// Opens a window whose client area is width x height pixels: centred (the
// client area itself, under a window manager that frames it too), not
// resizable, double-buffered, without an alpha channel, captioned with
// ProgramTitle(), showing black. Its drawing layer starts at blend mode
// BlendMode::kSolid, colour white and alpha 1; its back buffer is a picture of
// width x height pixels, whatever size a window manager or the user gives the
// window later, and each swap shows it scaled to the window's size at that
// moment. The origin is the picture's top-left corner, y downward, one unit
// per pixel, and the back buffer always reads as opaque. When no such window can be opened (a size below 1 x 1 too),
// the program ends with a message on standard error and exit status 255.
// One window at a time: its OpenGL context is the current one while it lives.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow(int width, int height);

// The frame timer of a windowed program.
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

// Keyboard and close polling. Each call first handles the pending window events.
inline constexpr int kEscapeKey = 27;

// Whether the key is held down at this moment. Escape is the only key known;
// a press released before the call is not seen.
bool IsKeyDown(int keyCode);

// Whether the user asked to close the window (the window manager's close, or
// the system's quit) since the previous call; the request is cleared, and the
// window stays open.
bool ConsumeCloseRequest();

// Whether the window can be seen at all: it is neither minimised nor hidden.
bool IsWindowVisible();

// Whether the window was exposed, resized or shown again since the previous
// call, so that what it showed may be gone and its picture must be shown anew;
// the request is cleared.
bool ConsumeShowRequest();

}  // namespace platform
