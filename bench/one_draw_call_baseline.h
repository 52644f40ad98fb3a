#pragma once

#include <epoxy/gl.h>

#include <span>

#include "platform/gui/internal.h"

// The floor the drawing layer is measured against: a minimal program that sends
// the same quads once, as two triangles each, and draws all of them with one
// call a frame, with the same texture, shaders and alpha blending.
class OneDrawCallBaseline {
 public:
  struct Corner {
    float x;
    float y;
  };

  // Quads of the texture's size with their top-left corners at `corners`, in
  // the OpenGL context current for a window of windowWidth x windowHeight pixels.
  OneDrawCallBaseline(const platform::gui::GlTexture& texture, std::span<const Corner> corners, int windowWidth,
                      int windowHeight);
  ~OneDrawCallBaseline();
  OneDrawCallBaseline(const OneDrawCallBaseline&) = delete;
  OneDrawCallBaseline& operator=(const OneDrawCallBaseline&) = delete;

  void Draw() const;

 private:
  platform::gui::QuadProgram program_;
  GLuint texture_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLsizei vertices_ = 0;
};
