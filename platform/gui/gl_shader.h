#pragma once

#include <epoxy/gl.h>

namespace platform::gui {

// A linked program of the two shaders; the program ends with the compiler's
// log when they do not build, since nothing could be drawn without them.
GLuint BuildShaderProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace platform::gui
