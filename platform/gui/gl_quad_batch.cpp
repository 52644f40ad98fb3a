#include "platform/gui/gl_quad_batch.h"

#include "platform/gui/gl_shader.h"
#include "platform/gui/gl_texture.h"

namespace platform::gui {
namespace {

// Corners come in window pixels, y downward.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 pixel;
layout(location = 1) in vec2 texel;
uniform vec2 windowSize;
out vec2 imagePosition;
void main() {
  gl_Position = vec4(pixel.x * 2.0 / windowSize.x - 1.0, 1.0 - pixel.y * 2.0 / windowSize.y, 0.0, 1.0);
  imagePosition = texel;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 imagePosition;
uniform sampler2D image;
uniform vec4 tint;
out vec4 colour;
void main() {
  colour = texture(image, imagePosition) * tint;
}
)";

constexpr std::size_t kCornersPerQuad = 4;

}  // namespace

QuadBatch::QuadBatch(int windowWidth, int windowHeight) : program_(BuildShaderProgram(kVertexShader, kFragmentShader)) {
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "windowSize"), static_cast<GLfloat>(windowWidth),
              static_cast<GLfloat>(windowHeight));
  tintLocation_ = glGetUniformLocation(program_, "tint");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &cornerBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offsetof(Corner, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offsetof(Corner, u)));
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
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
  glUseProgram(program_);
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture_->name());
  glUniform4f(tintLocation_, tint_.red / 255.0f, tint_.green / 255.0f, tint_.blue / 255.0f, tint_.alpha / 255.0f);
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
