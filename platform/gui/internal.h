#pragma once

// What the two modules of this folder, the SDL window (sdl_window.cpp) and the
// GL drawing layer (gl_drawing.cpp), and the tests and benchmarks reach of
// each other. The programs include none of it.

#include <epoxy/gl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing_layer.h"

// SDL's window, of which this header needs only the name.
struct SDL_Window;

namespace platform::gui {

// --- Of the SDL window ---

// 1000 / frequency milliseconds, truncated; nothing when that is below 1 ms,
// beyond the Int range, or not a number.
std::optional<std::chrono::milliseconds> TickPeriod(float frequency);

// --- Of the GL drawing layer ---

// The drawing layer over the OpenGL context current in `window`, its picture
// width x height pixels, cleared to black in the picture and the window.
std::unique_ptr<DrawingLayer> MakeGlDrawingLayer(SDL_Window* window, int width, int height);

// The drawing colour and alpha, by which every drawn image pixel is multiplied.
struct Tint {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  std::uint8_t alpha = 255;

  bool operator==(const Tint&) const = default;
};

// A colour component clamped to 0..255.
std::uint8_t ColourByte(int component);

// An alpha clamped to [0, 1], not-a-number as 0, then truncated from alpha x 255.
std::uint8_t AlphaByte(float alpha);

// Draws textured quads given by their corners: attribute 0 is a corner's
// window position in pixels, y downward, attribute 1 its position in the image
// from 0 to 1. Every pixel drawn is the texture's, multiplied by the tint.
struct QuadProgram {
  GLuint name = 0;
  GLint tintLocation = -1;
};

inline constexpr GLuint kCornerPixelAttribute = 0;
inline constexpr GLuint kCornerImageAttribute = 1;

// The program for a window of windowWidth x windowHeight pixels, tinted white,
// in the shading language of the current context. turnYOver: the clip origin
// is at the lower left, and the program turns y over so that y still runs
// downward in the picture. The program ends with the compiler's log when its
// shaders do not build, since nothing could be drawn without them.
QuadProgram BuildQuadProgram(int windowWidth, int windowHeight, bool turnYOver);

class GlTexture;

// Textured quads of one texture and tint, each at its image's size, collected
// in the order they come and drawn with one call, so that blending sees them in
// that order. The buffer has a fixed size: when it is full, what it holds is
// drawn and it starts again, and each draw waits for the one before it to be
// done, so that however many quads a frame has, neither the batch nor the
// graphics system's queue grows with them. Whoever changes the drawing state
// flushes first.
class QuadBatch {
 public:
  // The most quads one call draws: enough for the default map's 9 x 50 x 50
  // discs, which so stay one draw call a frame.
  static constexpr std::size_t kQuadsPerDraw = 32768;

  // turnYOver as for BuildQuadProgram; fences: the context has glFenceSync.
  QuadBatch(int windowWidth, int windowHeight, bool turnYOver, bool fences);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  const GlTexture* texture() const { return texture_; }
  void Add(const GlTexture& texture, float x, float y, Tint tint);
  void Flush();
  // Draws what was collected with the texture, which is about to change or go.
  void Release(const GlTexture& texture);

 private:
  struct Corner {
    float x;
    float y;
    float u;
    float v;
  };

  void MakeBuffers();
  void WaitForTheDrawBefore();

  QuadProgram program_;
  GLuint vertexArray_ = 0;
  GLuint cornerBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::vector<Corner> corners_;  // room for kQuadsPerDraw quads, made once
  bool fences_;
  GLsync drawBefore_ = nullptr;  // the fence after the last draw sent
  const GlTexture* texture_ = nullptr;
  Tint tint_;
};

// An image frame's pixels on the graphics side, sampled bilinearly or at the
// nearest texel, with the outermost texels repeated beyond the edges.
class GlTexture final : public ImageTexture {
 public:
  // `batch` draws with the texture; it lives only as long as the context does.
  GlTexture(std::weak_ptr<QuadBatch> batch, bool filtered);
  ~GlTexture() override;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // Builds the texture anew from the pixmap, after the quads drawn with its old
  // pixels. The program ends with a message when the graphics system has no
  // memory for it.
  void Upload(const Pixmap& pixmap);

  GLuint name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::weak_ptr<QuadBatch> batch_;
  GLuint name_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::gui
