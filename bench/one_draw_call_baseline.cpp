#include "bench/one_draw_call_baseline.h"

#include <vector>

#include "platform/gui/gl_shader.h"

namespace {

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
out vec4 colour;
void main() {
  colour = texture(image, imagePosition);
}
)";

struct Vertex {
  float x;
  float y;
  float u;
  float v;
};

std::vector<Vertex> Triangles(std::span<const OneDrawCallBaseline::Corner> corners, float width, float height) {
  std::vector<Vertex> vertices;
  for (const auto& c : corners) {
    const Vertex topLeft{c.x, c.y, 0, 0}, topRight{c.x + width, c.y, 1, 0};
    const Vertex bottomLeft{c.x, c.y + height, 0, 1}, bottomRight{c.x + width, c.y + height, 1, 1};
    vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, topRight, bottomLeft, bottomRight});
  }
  return vertices;
}

}  // namespace

OneDrawCallBaseline::OneDrawCallBaseline(const platform::Pixmap& image, std::span<const Corner> corners,
                                         int windowWidth, int windowHeight)
    : program_(platform::gui::BuildShaderProgram(kVertexShader, kFragmentShader)) {
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "windowSize"), static_cast<float>(windowWidth),
              static_cast<float>(windowHeight));

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());

  const std::vector<Vertex> vertices = Triangles(corners, static_cast<float>(image.width), static_cast<float>(image.height));
  vertices_ = static_cast<GLsizei>(vertices.size());
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

OneDrawCallBaseline::~OneDrawCallBaseline() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteTextures(1, &texture_);
  glDeleteProgram(program_);
}

void OneDrawCallBaseline::Draw() const {
  glUseProgram(program_);
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, vertices_);
}
