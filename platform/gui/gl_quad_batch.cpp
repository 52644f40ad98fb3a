#include "platform/gui/gl_quad_batch.h"

#include "platform/gui/gl_quad_program.h"
#include "platform/gui/gl_texture.h"

namespace platform::gui {
namespace {

constexpr std::size_t kCornersPerQuad = 4;

}  // namespace

QuadBatch::QuadBatch(int windowWidth, int windowHeight) : program_(BuildQuadProgram(windowWidth, windowHeight)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(kCornerPixelAttribute);
  glVertexAttribPointer(kCornerPixelAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                        reinterpret_cast<const void*>(offsetof(Corner, x)));
  glEnableVertexAttribArray(kCornerImageAttribute);
  glVertexAttribPointer(kCornerImageAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                        reinterpret_cast<const void*>(offsetof(Corner, u)));
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_.name);
}

void QuadBatch::Add(const GlTexture& texture, float x, float y, Tint tint) {
  if (&texture != texture_ || tint != tint_) {
    Flush();
    texture_ = &texture;
    tint_ = tint;
  }
  const float right = x + static_cast<float>(texture.width());
  const float bottom = y + static_cast<float>(texture.height());
  corners_.push_back({x, y, 0, 0});
  corners_.push_back({right, y, 1, 0});
  corners_.push_back({x, bottom, 0, 1});
  corners_.push_back({right, bottom, 1, 1});
}

void QuadBatch::Flush() {
  if (corners_.empty()) return;
  const std::size_t quads = corners_.size() / kCornersPerQuad;
  glUseProgram(program_.name);
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture_->name());
  glUniform4f(program_.tintLocation, tint_.red / 255.0f, tint_.green / 255.0f, tint_.blue / 255.0f, tint_.alpha / 255.0f);
  SendCorners();
  IndexQuads(quads);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  corners_.clear();
}

void QuadBatch::Release(const GlTexture& texture) {
  if (&texture != texture_) return;
  Flush();
  texture_ = nullptr;
}

// The buffer only grows, so a steady frame reuses it as it is.
void QuadBatch::SendCorners() {
  const std::size_t bytes = corners_.size() * sizeof(Corner);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  if (bytes > cornerBufferBytes_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    cornerBufferBytes_ = bytes;
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());
}

// Two triangles a quad, top-left, top-right, bottom-left and top-right,
// bottom-left, bottom-right; the indices stay as they are for fewer quads.
void QuadBatch::IndexQuads(std::size_t quads) {
  if (quads <= indexedQuads_) return;
  for (std::size_t quad = indexedQuads_; quad < quads; ++quad) {
    const auto first = static_cast<GLuint>(quad * kCornersPerQuad);
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
  }
  indexedQuads_ = quads;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)), indices_.data(),
               GL_STATIC_DRAW);
}

}  // namespace platform::gui
