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
// that order. Whoever changes the drawing state flushes first.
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
  struct Corner {
    float x;
    float y;
    float u;
    float v;
  };

  void SendCorners();
  void IndexQuads(std::size_t quads);

  QuadProgram program_;
  GLuint vertexArray_ = 0;
  GLuint cornerBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t cornerBufferBytes_ = 0;
  std::size_t indexedQuads_ = 0;
  std::vector<Corner> corners_;
  std::vector<GLuint> indices_;
  const GlTexture* texture_ = nullptr;
  Tint tint_;
};

}  // namespace platform::gui
