#pragma once

#include <memory>

#include "platform/drawing_layer.h"

// The window of a windowed program, drawn through a 2-D drawing layer over
// OpenGL. This header needs no SDL or OpenGL header.
namespace platform {

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  virtual DrawingLayer& Drawing() = 0;
};

// Opens a window whose client area is width x height pixels: centred, not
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

}  // namespace platform
