/*
 * Compiles a vertex and a fragment shader from source, links them into one program and returns its
 * name, or ends the program with the driver's log when a compile or the link fails.
 * RaiseUnlessBuilt serves both checks, given the matching log reader.
 */
#include "platform/gui/gl_shader.h"

#include <string>

#include "platform/program.h"

namespace platform::gui {
namespace {

using InfoLogReader = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

void RaiseUnlessBuilt(GLint status, GLuint object, InfoLogReader readLog) {
  if (status == GL_TRUE) return;
  // The log is cut to 1023 characters; its length is not needed, hence the null length pointer.
  char log[1024] = "";
  readLog(object, sizeof log, nullptr, log);
  RaiseRuntimeError(std::string("cannot set up OpenGL drawing: ") + log);
}

GLuint CompileShader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint status = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  RaiseUnlessBuilt(status, shader, glGetShaderInfoLog);
  return shader;
}

}  // namespace

GLuint BuildShaderProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  // Deleting after the link only marks them: attached shaders live on until the program goes.
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  GLint status = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  RaiseUnlessBuilt(status, program, glGetProgramInfoLog);
  return program;
}

}  // namespace platform::gui
