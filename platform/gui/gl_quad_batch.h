#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/gui/draw_tint.h"
#include "platform/gui/gl_quad_program.h"

namespace platform::gui {

class GlTexture;

// Textured quads of one texture and tint, each at its image's size, collected
// in the order they come and drawn with one call, so that blending sees them in
// that order. The buffer has a fixed size: when it is full, what it holds is
// drawn and it starts again, and each draw waits for the one before it to be
// done, so that however many quads a frame has, neither the batch nor the
// graphics system's queue grows with them. Whoever changes the drawing state
// flushes first.
class QuadBatch {
 public:
  // The most quads one call draws: enough for the default map's 9 x 50 x 50
  // discs, which so stay one draw call a frame.
  static constexpr std::size_t kQuadsPerDraw = 32768;

  QuadBatch(int windowWidth, int windowHeight);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  const GlTexture* texture() const { return texture_; }
  void Add(const GlTexture& texture, float x, float y, Tint tint);
  void Flush();
  // Draws what was collected with the texture, which is about to change or go.
  void Release(const GlTexture& texture);

 private:
  struct Corner {
    float x;
    float y;
    float u;
    float v;
  };

  void MakeBuffers();
  void WaitForTheDrawBefore();

  QuadProgram program_;
  GLuint vertexArray_ = 0;
  GLuint cornerBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::vector<Corner> corners_;  // room for kQuadsPerDraw quads, made once
  GLsync drawBefore_ = nullptr;  // the fence after the last draw sent
  const GlTexture* texture_ = nullptr;
  Tint tint_;
};

}  // namespace platform::gui
