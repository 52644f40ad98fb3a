#include "platform/gui/gl_quad_program.h"

#include "platform/gui/gl_shader.h"

namespace platform::gui {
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

// The tint is one value for a whole draw call: as a value per corner it would
// be interpolated for every pixel drawn, which costs a software renderer dearly.
const char* const kFragmentShader = R"(#version 330 core
in vec2 imagePosition;
uniform sampler2D image;
uniform vec4 tint;
out vec4 colour;
void main() {
  colour = texture(image, imagePosition) * tint;
}
)";

}  // namespace

QuadProgram BuildQuadProgram(int windowWidth, int windowHeight) {
  QuadProgram program;
  program.name = BuildShaderProgram(kVertexShader, kFragmentShader);
  program.tintLocation = glGetUniformLocation(program.name, "tint");
  glUseProgram(program.name);
  glUniform2f(glGetUniformLocation(program.name, "windowSize"), static_cast<GLfloat>(windowWidth),
              static_cast<GLfloat>(windowHeight));
  glUniform4f(program.tintLocation, 1, 1, 1, 1);
  return program;
}

}  // namespace platform::gui
