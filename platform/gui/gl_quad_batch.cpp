#include "platform/gui/gl_quad_batch.h"

#include <limits>

#include "platform/gui/gl_quad_program.h"
#include "platform/gui/gl_texture.h"

namespace platform::gui {
namespace {

constexpr std::size_t kCornersPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
constexpr std::size_t kCornersPerDraw = QuadBatch::kQuadsPerDraw * kCornersPerQuad;
constexpr GLuint64 kNoTimeout = std::numeric_limits<GLuint64>::max();

// Two triangles a quad: top-left, top-right, bottom-left and top-right,
// bottom-left, bottom-right.
std::vector<GLuint> QuadIndices() {
  std::vector<GLuint> indices;
  indices.reserve(QuadBatch::kQuadsPerDraw * kIndicesPerQuad);
  for (std::size_t quad = 0; quad < QuadBatch::kQuadsPerDraw; ++quad) {
    const auto first = static_cast<GLuint>(quad * kCornersPerQuad);
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
  }
  return indices;
}

}  // namespace

QuadBatch::QuadBatch(int windowWidth, int windowHeight) : program_(BuildQuadProgram(windowWidth, windowHeight)) {
  corners_.reserve(kCornersPerDraw);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  MakeBuffers();
  glEnableVertexAttribArray(kCornerPixelAttribute);
  glVertexAttribPointer(kCornerPixelAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                        reinterpret_cast<const void*>(offsetof(Corner, x)));
  glEnableVertexAttribArray(kCornerImageAttribute);
  glVertexAttribPointer(kCornerImageAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                        reinterpret_cast<const void*>(offsetof(Corner, u)));
}

QuadBatch::~QuadBatch() {
  glDeleteSync(drawBefore_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_.name);
}

// Both buffers at their full size, once: the indices never change, and every
// draw sends its corners into the same corner buffer.
void QuadBatch::MakeBuffers() {
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kCornersPerDraw * sizeof(Corner)), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const std::vector<GLuint> indices = QuadIndices();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
}

void QuadBatch::Add(const GlTexture& texture, float x, float y, Tint tint) {
  if (&texture != texture_ || tint != tint_) {
    Flush();
    texture_ = &texture;
    tint_ = tint;
  } else if (corners_.size() == kCornersPerDraw) {
    Flush();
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
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * kIndicesPerQuad), GL_UNSIGNED_INT, nullptr);
  corners_.clear();
  WaitForTheDrawBefore();
}

// The graphics system may queue draws far ahead of the pixels it has blended,
// holding memory for every quad it queued: waiting for the draw before the one
// just sent keeps at most two batches in its queue, one being drawn while the
// next is collected.
void QuadBatch::WaitForTheDrawBefore() {
  if (drawBefore_) {
    glClientWaitSync(drawBefore_, GL_SYNC_FLUSH_COMMANDS_BIT, kNoTimeout);
    glDeleteSync(drawBefore_);
  }
  drawBefore_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void QuadBatch::Release(const GlTexture& texture) {
  if (&texture != texture_) return;
  Flush();
  texture_ = nullptr;
}

}  // namespace platform::gui
