/*
 * Sends the given quads to the GPU once, as two textured triangles each in one vertex buffer, and
 * draws them all with a single glDrawArrays using the quad program, the given texture and alpha
 * blending. The constructor needs the window's OpenGL context current, and Draw only rebinds what
 * the constructor made.
 */
#include "bench/one_draw_call_baseline.h"

#include <cstddef>
#include <vector>

namespace {

// Window position and texture coordinate, interleaved. The attribute pointers below rely on this
// layout: x and y at offset 0, u and v after them, with a stride of sizeof(Vertex).
struct Vertex {
  float x;
  float y;
  float u;
  float v;
};

// Six vertices per corner and no index buffer. Corner (10, 20) with a 30 x 30 texture gives
// top-left (10, 20, 0, 0) and bottom-right (40, 50, 1, 1). No corners give no vertices, so Draw
// then draws nothing.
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

OneDrawCallBaseline::OneDrawCallBaseline(const platform::gui::GlTexture& texture, std::span<const Corner> corners,
                                         int windowWidth, int windowHeight)
    : program_(platform::gui::BuildQuadProgram(windowWidth, windowHeight, /*turnYOver=*/false)), texture_(texture.name()) {
  const std::vector<Vertex> vertices =
      Triangles(corners, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
  vertices_ = static_cast<GLsizei>(vertices.size());
  // Bound first, so that the buffer and attribute setup that follow are recorded in this vertex
  // array.
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(platform::gui::kCornerPixelAttribute);
  glVertexAttribPointer(platform::gui::kCornerPixelAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(platform::gui::kCornerImageAttribute);
  glVertexAttribPointer(platform::gui::kCornerImageAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

OneDrawCallBaseline::~OneDrawCallBaseline() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_.name);
}

void OneDrawCallBaseline::Draw() const {
  glUseProgram(program_.name);
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, vertices_);
}
