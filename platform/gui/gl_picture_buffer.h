#pragma once

#include <epoxy/gl.h>

namespace platform::gui {

// The picture the drawing layer draws into and reads back: an off-screen
// framebuffer of the picture's own size, so that the picture stays whole
// whatever size a window manager or the user gives the window, which only
// shows it. Its one buffer is a colour texture of 8-bit BGRA: 4 x width x
// height bytes of the graphics system's memory, besides the window's own
// buffers at the window's size.
//
// It is drawn top row first (the clip origin at the upper left) and its bytes
// are in the order of a window's own buffer: the graphics system then draws
// every quad with the same arithmetic, edge rule and rounding as into a window
// of that size, so that the picture is the very one such a window shows, and
// rows read back come in a pixmap's order.
class GlPictureBuffer {
 public:
  // Bound for drawing and reading from then on. The program ends with a
  // message when the graphics system has no memory for it or cannot draw it
  // top row first.
  GlPictureBuffer(int width, int height);
  ~GlPictureBuffer();
  GlPictureBuffer(const GlPictureBuffer&) = delete;
  GlPictureBuffer& operator=(const GlPictureBuffer&) = delete;

  // Copies the picture onto the window's back buffer, scaled to its drawable
  // size of width x height pixels.
  void CopyToWindow(int width, int height) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  int width_;
  int height_;
};

}  // namespace platform::gui
