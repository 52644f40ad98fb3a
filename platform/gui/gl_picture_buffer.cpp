#include "platform/gui/gl_picture_buffer.h"

#include <string>

#include "platform/program.h"

namespace platform::gui {

GlPictureBuffer::GlPictureBuffer(int width, int height) : width_(width), height_(height) {
  if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
    RaiseRuntimeError("the graphics system cannot draw a picture top row first: it lacks GL_ARB_clip_control");
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // Of an unsized format the graphics system stores the bytes in the order
  // given, here the window's own: blue, green, red. A software renderer draws
  // into other orders along other paths, which round a quad cut by the
  // picture's edge one step differently at times.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (glGetError() == GL_OUT_OF_MEMORY || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    RaiseRuntimeError("the graphics system has no memory for a picture of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels");
  }
  glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

GlPictureBuffer::~GlPictureBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &colour_);
}

// Turned over, as the picture is stored top row first and the window bottom
// row first. At the picture's own size the copy is exact; scaled, it is
// filtered, for a smoother view than the nearest pixels give.
void GlPictureBuffer::CopyToWindow(int width, int height) const {
  const GLenum filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, height, width, 0, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
}

}  // namespace platform::gui
