#pragma once

#include <epoxy/gl.h>

namespace platform::gui {

// Draws textured quads given by their corners: attribute 0 is a corner's
// window position in pixels, y downward, attribute 1 its position in the image
// from 0 to 1. Every pixel drawn is the texture's, multiplied by the tint.
struct QuadProgram {
  GLuint name = 0;
  GLint tintLocation = -1;
};

inline constexpr GLuint kCornerPixelAttribute = 0;
inline constexpr GLuint kCornerImageAttribute = 1;

// The program for a window of windowWidth x windowHeight pixels, tinted white.
QuadProgram BuildQuadProgram(int windowWidth, int windowHeight);

}  // namespace platform::gui
