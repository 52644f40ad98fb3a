#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/gui/draw_tint.h"

namespace platform::gui {

class GlTexture;

// Textured quads of one texture, each at its image's size, collected in the
// order they come and drawn with one call, so that blending sees them in that
// order. Whoever changes the drawing state flushes first.
class QuadBatch {
 public:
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
  struct Quad {
    float x;
    float y;
    Tint tint;
  };

  void SendQuads();

  GLuint program_ = 0;
  GLint imageSizeLocation_ = -1;
  GLuint vertexArray_ = 0;
  GLuint cornerBuffer_ = 0;
  GLuint quadBuffer_ = 0;
  std::size_t quadBufferBytes_ = 0;
  std::vector<Quad> quads_;
  const GlTexture* texture_ = nullptr;
};

}  // namespace platform::gui
