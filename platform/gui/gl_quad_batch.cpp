#include "platform/gui/gl_quad_batch.h"

#include "platform/gui/gl_shader.h"
#include "platform/gui/gl_texture.h"

namespace platform::gui {
namespace {

// A quad is four corners of a unit square, scaled by the image size and placed
// at its top-left corner in window pixels, y downward.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 corner;
layout(location = 1) in vec2 topLeft;
layout(location = 2) in vec4 tint;
uniform vec2 imageSize;
uniform vec2 windowSize;
out vec2 imagePosition;
out vec4 quadTint;
void main() {
  vec2 pixel = topLeft + corner * imageSize;
  gl_Position = vec4(pixel.x * 2.0 / windowSize.x - 1.0, 1.0 - pixel.y * 2.0 / windowSize.y, 0.0, 1.0);
  imagePosition = corner;
  quadTint = tint;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 imagePosition;
in vec4 quadTint;
uniform sampler2D image;
out vec4 colour;
void main() {
  colour = texture(image, imagePosition) * quadTint;
}
)";

const GLfloat kCorners[] = {0, 0, 1, 0, 0, 1, 1, 1};

}  // namespace

QuadBatch::QuadBatch(int windowWidth, int windowHeight) : program_(BuildShaderProgram(kVertexShader, kFragmentShader)) {
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "windowSize"), static_cast<GLfloat>(windowWidth),
              static_cast<GLfloat>(windowHeight));
  imageSizeLocation_ = glGetUniformLocation(program_, "imageSize");

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Quad), reinterpret_cast<const void*>(offsetof(Quad, x)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Quad), reinterpret_cast<const void*>(offsetof(Quad, tint)));
  glVertexAttribDivisor(2, 1);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

void QuadBatch::Add(const GlTexture& texture, float x, float y, Tint tint) {
  if (&texture != texture_) {
    Flush();
    texture_ = &texture;
  }
  quads_.push_back({x, y, tint});
}

void QuadBatch::Flush() {
  if (quads_.empty()) return;
  glUseProgram(program_);
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture_->name());
  glUniform2f(imageSizeLocation_, static_cast<GLfloat>(texture_->width()), static_cast<GLfloat>(texture_->height()));
  SendQuads();
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads_.size()));
  quads_.clear();
}

void QuadBatch::Release(const GlTexture& texture) {
  if (&texture != texture_) return;
  Flush();
  texture_ = nullptr;
}

// The buffer only grows, so a steady frame reuses it as it is.
void QuadBatch::SendQuads() {
  const std::size_t bytes = quads_.size() * sizeof(Quad);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  if (bytes > quadBufferBytes_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    quadBufferBytes_ = bytes;
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads_.data());
}

}  // namespace platform::gui
