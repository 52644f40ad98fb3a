// The GL drawing layer: the platform's DrawingLayer over the OpenGL context of
// the one window, made by the SDL window and living no longer than its context.
// It draws into an off-screen picture of its own size, collects image draws in
// a batch of quads drawn with one call, builds images into textures when first
// drawn or changed, and shows the picture in the window at each swap.
//
// It does not open the window, create or make current the context, handle
// events or pace frames (sdl_window.cpp does), and keeps no state between
// windows. Every call must come on the thread that opened the window, where
// the context is current.
//
// It draws alike in every context the window may get: OpenGL 3.0 and up, or
// OpenGL ES 3.0 and up. What only some offer (clip control, fences, a BGRA
// storage order) it asks for before it calls on it: libepoxy ends the process
// at a call to a function the context lacks.
//
// Top-down: what the context offers, the picture buffer and the drawing layer
// over it, then the quad batch, the textures, the shader program and the tint.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/gui/internal.h"
#include "platform/program.h"

namespace platform::gui {
namespace {

// What the current context offers beyond what every context the window asks
// for has.
struct ContextFeatures {
  bool desktop = true;  // else OpenGL ES
  int version = 0;      // 10 x major + minor
  bool fences = false;  // glFenceSync and its kin
  bool bgraStorage = false;  // textures stored blue, green, red, alpha
};

ContextFeatures CurrentContextFeatures() {
  ContextFeatures features;
  features.desktop = epoxy_is_desktop_gl();
  features.version = epoxy_gl_version();
  features.fences = !features.desktop || features.version >= 32 || epoxy_has_gl_extension("GL_ARB_sync");
  features.bgraStorage = features.desktop || epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
  return features;
}

// Turns the clip origin to the upper left where the context can: whether it did.
// A driver may list the call and still refuse it.
bool PutClipOriginAtTheTop(const ContextFeatures& features) {
  if (!features.desktop || (features.version < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  return glGetError() == GL_NO_ERROR;
}

// The picture the drawing layer draws into and reads back: an off-screen
// framebuffer of the picture's own size, so that the picture stays whole
// whatever size a window manager or the user gives the window, which only
// shows it. Its one buffer is a colour texture of 8-bit BGRA: 4 x width x
// height bytes of the graphics system's memory, besides the window's own
// buffers at the window's size.
//
// It is drawn top row first, so that rows read back come in a pixmap's order,
// and its bytes are in the order of a window's own buffer where the context
// has it: the graphics system then draws every quad with the same arithmetic,
// edge rule and rounding as into a window of that size, so that the picture is
// the very one such a window shows. Top row first is the clip origin at the
// upper left; where the context cannot move it there, the quad program turns y
// over instead, which rounds alike but for a pixel centre lying exactly on a
// quad's top or bottom edge: the edge rule then gives it to the other quad.
class GlPictureBuffer {
 public:
  // Bound for drawing and reading from then on. The program ends with a
  // message when the graphics system has no memory for it.
  GlPictureBuffer(int width, int height, const ContextFeatures& features);
  ~GlPictureBuffer();
  GlPictureBuffer(const GlPictureBuffer&) = delete;
  GlPictureBuffer& operator=(const GlPictureBuffer&) = delete;

  // Copies the picture onto the window's back buffer, scaled to its drawable
  // size of width x height pixels.
  void CopyToWindow(int width, int height) const;

  // Whether the clip origin is at the upper left; if not, the quad program
  // must turn y over itself.
  bool clipOriginAtTheTop() const { return clipOriginAtTheTop_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  int width_;
  int height_;
  bool clipOriginAtTheTop_ = false;
};

// The drawing layer over the OpenGL context current in `window`. Its back
// buffer is a picture of its own size, which every swap shows scaled to the
// window's size at that moment. Images become textures when first drawn; draws
// wait in one batch until a state change, a clear, a read or a swap needs them.
class GlDrawingLayer final : public DrawingLayer {
 public:
  // Clears the picture and the window to black; the picture is width x height pixels.
  GlDrawingLayer(SDL_Window* window, int width, int height);

  void SetBlendMode(BlendMode mode) override;
  void SetDrawColor(int red, int green, int blue) override;
  void SetDrawAlpha(float alpha) override;
  void ClearBackBuffer() override;
  std::unique_ptr<Image> CreateBlankImage(int width, int height, int frames, ImageFlags flags) override;
  Pixmap& LockImagePixels(Image& image, int frame, bool read, bool write) override;
  void UnlockImagePixels(Image& image, int frame) override;
  void DrawImageAt(Image& image, float x, float y, int frame) override;
  void CopyBackBufferToImage(Image& image, int x, int y, int frame) override;
  void PresentBackBuffer(int sync) override;

 private:
  void ApplyBlendMode() const;
  bool CoversAPixel(float x, float y, int width, int height) const;
  const GlTexture& UpToDateTexture(ImageFrame& frame, ImageFlags flags);
  void ShowInWindow();

  SDL_Window* window_;
  int width_;
  int height_;
  int largestImageSide_ = 0;
  BlendMode blendMode_ = BlendMode::kSolid;
  int swapInterval_ = 0;
  Tint tint_;
  ContextFeatures features_;
  GlPictureBuffer picture_;
  std::shared_ptr<QuadBatch> batch_;
};

}  // namespace

std::unique_ptr<DrawingLayer> MakeGlDrawingLayer(SDL_Window* window, int width, int height) {
  return std::make_unique<GlDrawingLayer>(window, width, height);
}

namespace {

GlDrawingLayer::GlDrawingLayer(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height), features_(CurrentContextFeatures()),
      picture_(width, height, features_),
      batch_(std::make_shared<QuadBatch>(width, height, !picture_.clipOriginAtTheTop(), features_.fences)) {
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestImageSide_);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  ApplyBlendMode();
  ClearBackBuffer();
  ShowInWindow();
}

void GlDrawingLayer::SetBlendMode(BlendMode mode) {
  if (mode == blendMode_) return;
  batch_->Flush();
  blendMode_ = mode;
  ApplyBlendMode();
}

void GlDrawingLayer::SetDrawColor(int red, int green, int blue) {
  tint_.red = ColourByte(red);
  tint_.green = ColourByte(green);
  tint_.blue = ColourByte(blue);
}

void GlDrawingLayer::SetDrawAlpha(float alpha) { tint_.alpha = AlphaByte(alpha); }

// Only a clear writes the picture's alpha: it stays opaque, as the window's
// back buffer without alpha reads.
void GlDrawingLayer::ClearBackBuffer() {
  batch_->Flush();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

std::unique_ptr<Image> GlDrawingLayer::CreateBlankImage(int width, int height, int frames, ImageFlags flags) {
  if (width > largestImageSide_ || height > largestImageSide_) return nullptr;
  return MakeBlankImage(width, height, frames, flags);
}

Pixmap& GlDrawingLayer::LockImagePixels(Image& image, int frame, bool, bool write) {
  return LockImageFrame(image, frame, write);
}

void GlDrawingLayer::UnlockImagePixels(Image&, int) {}

void GlDrawingLayer::DrawImageAt(Image& image, float x, float y, int frame) {
  if (!CoversAPixel(x, y, image.width, image.height)) return;
  ImageFrame& drawn = image.frames.at(static_cast<std::size_t>(frame));
  const GlTexture* texture = batch_->texture();
  if (drawn.pixelsChanged || !texture || drawn.texture.get() != texture) texture = &UpToDateTexture(drawn, image.flags);
  batch_->Add(*texture, x, y, tint_);
}

// Read straight into the pixmap, for a second copy of a large picture may not
// fit in memory; the picture is stored top row first, so the rows come in the
// pixmap's order.
void GlDrawingLayer::CopyBackBufferToImage(Image& image, int x, int y, int frame) {
  batch_->Flush();
  ImageFrame& target = image.frames.at(static_cast<std::size_t>(frame));
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + image.width, width_));
  const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + image.height, height_));
  if (left >= right || top >= bottom) return;

  Pixmap& pixmap = target.pixmap;
  const std::size_t firstByte =
      static_cast<std::size_t>(top - y) * static_cast<std::size_t>(pixmap.pitch) + static_cast<std::size_t>(left - x) * 4;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, pixmap.pitch / 4);  // the layer's images have rows of whole pixels
  glReadPixels(left, top, right - left, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, &pixmap.bytes[firstByte]);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  target.pixelsChanged = true;
}

void GlDrawingLayer::PresentBackBuffer(int sync) {
  batch_->Flush();
  const int interval = sync != 0 ? 1 : 0;
  if (interval != swapInterval_) {
    SDL_GL_SetSwapInterval(interval);  // a driver that refuses is no error
    swapInterval_ = interval;
  }
  ShowInWindow();
}

void GlDrawingLayer::ApplyBlendMode() const {
  if (blendMode_ == BlendMode::kAlpha) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

// A quad wholly outside the window shows nothing and is not sent; nor is one
// at a position that is not a number.
bool GlDrawingLayer::CoversAPixel(float x, float y, int width, int height) const {
  return width > 0 && height > 0 && x < width_ && y < height_ && x + width > 0 && y + height > 0;
}

// The window's size is read anew for every swap, as a window manager or the
// user may have changed it since.
void GlDrawingLayer::ShowInWindow() {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  picture_.CopyToWindow(width, height);
  SDL_GL_SwapWindow(window_);
}

const GlTexture& GlDrawingLayer::UpToDateTexture(ImageFrame& frame, ImageFlags flags) {
  auto* texture = dynamic_cast<GlTexture*>(frame.texture.get());
  if (!texture) {
    auto made = std::make_unique<GlTexture>(batch_, flags == ImageFlags::kDefault);
    texture = made.get();
    frame.texture = std::move(made);
    frame.pixelsChanged = true;
  }
  if (frame.pixelsChanged) {
    texture->Upload(frame.pixmap);
    frame.pixelsChanged = false;
  }
  return *texture;
}

// Of an unsized format desktop OpenGL stores the bytes in the order given,
// here the window's own: blue, green, red. A software renderer draws into
// other orders along other paths, which round a quad cut by the picture's edge
// one step differently at times. OpenGL ES names that order in the internal
// format too, where it has it at all.
void MakePictureStorage(int width, int height, const ContextFeatures& features) {
  if (!features.bgraStorage) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return;
  }
  const GLint stored = features.desktop ? GL_RGBA : GL_BGRA_EXT;
  glTexImage2D(GL_TEXTURE_2D, 0, stored, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
}

GlPictureBuffer::GlPictureBuffer(int width, int height, const ContextFeatures& features)
    : width_(width), height_(height) {
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  MakePictureStorage(width, height, features);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (glGetError() == GL_OUT_OF_MEMORY || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    RaiseRuntimeError("the graphics system has no memory for a picture of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels");
  }
  clipOriginAtTheTop_ = PutClipOriginAtTheTop(features);
}

GlPictureBuffer::~GlPictureBuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &colour_);
}

// Turned over, as the picture is stored top row first and the window bottom
// row first. At the picture's own size the copy is exact; scaled, it is
// filtered, for a smoother view than the nearest pixels give.
void GlPictureBuffer::CopyToWindow(int width, int height) const {
  const GLenum filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, height, width, 0, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
}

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

QuadBatch::QuadBatch(int windowWidth, int windowHeight, bool turnYOver, bool fences)
    : program_(BuildQuadProgram(windowWidth, windowHeight, turnYOver)), fences_(fences) {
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
  if (drawBefore_) glDeleteSync(drawBefore_);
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
// next is collected. Without fences it waits for the one just sent.
void QuadBatch::WaitForTheDrawBefore() {
  if (!fences_) {
    glFinish();
    return;
  }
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

GlTexture::GlTexture(std::weak_ptr<QuadBatch> batch, bool filtered) : batch_(std::move(batch)) {
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

GlTexture::~GlTexture() {
  // Without its batch the context is gone, and the texture with it.
  if (const auto batch = batch_.lock()) {
    batch->Release(*this);
    glDeleteTextures(1, &name_);
  }
}

void GlTexture::Upload(const Pixmap& pixmap) {
  if (const auto batch = batch_.lock()) batch->Release(*this);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pixmap.pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixmap.width, pixmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixmap.bytes.data());
  if (glGetError() == GL_OUT_OF_MEMORY) {
    RaiseRuntimeError("the graphics system has no memory for an image of " + std::to_string(pixmap.width) + " x " +
                      std::to_string(pixmap.height) + " pixels");
  }
  width_ = pixmap.width;
  height_ = pixmap.height;
}

namespace {

// The shaders' first lines, by the language the context speaks; the rest is
// the same in all of them. OpenGL ES has every precision asked for, as a
// fragment shader's samplers and floats would otherwise be of low precision.
const char* LanguageLines(const ContextFeatures& features) {
  if (!features.desktop) return "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";
  if (features.version >= 33) return "#version 330 core\n";
  if (features.version >= 32) return "#version 150\n";
  if (features.version >= 31) return "#version 140\n";
  return "#version 130\n";
}

// yTurn is 1, or -1 where the clip origin stays at the lower left: the same
// value negated, so that the picture is still drawn top row first.
const char* const kVertexShader = R"(in vec2 pixel;
in vec2 texel;
uniform vec2 windowSize;
uniform float yTurn;
out vec2 imagePosition;
void main() {
  gl_Position = vec4(pixel.x * 2.0 / windowSize.x - 1.0, (1.0 - pixel.y * 2.0 / windowSize.y) * yTurn, 0.0, 1.0);
  imagePosition = texel;
}
)";

// The tint is one value for a whole draw call: as a value per corner it would
// be interpolated for every pixel drawn, which costs a software renderer dearly.
const char* const kFragmentShader = R"(in vec2 imagePosition;
uniform sampler2D image;
uniform vec4 tint;
out vec4 colour;
void main() {
  colour = texture(image, imagePosition) * tint;
}
)";

using InfoLogReader = void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

void RaiseUnlessBuilt(GLint status, GLuint object, InfoLogReader readLog) {
  if (status == GL_TRUE) return;
  char log[1024] = "";
  readLog(object, sizeof log, nullptr, log);
  RaiseRuntimeError(std::string("cannot set up OpenGL drawing: ") + log);
}

GLuint CompileShader(GLenum kind, const char* languageLines, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* const source[] = {languageLines, body};
  glShaderSource(shader, 2, source, nullptr);
  glCompileShader(shader);
  GLint status = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  RaiseUnlessBuilt(status, shader, glGetShaderInfoLog);
  return shader;
}

// The quad shaders linked, their inputs and output bound here, as languages
// before GLSL 3.30 cannot say where in the shaders; the program ends with the
// compiler's log when they do not build.
GLuint LinkQuadShaders(const ContextFeatures& features) {
  const char* const languageLines = LanguageLines(features);
  const GLuint vertexShader = CompileShader(GL_VERTEX_SHADER, languageLines, kVertexShader);
  const GLuint fragmentShader = CompileShader(GL_FRAGMENT_SHADER, languageLines, kFragmentShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glBindAttribLocation(program, kCornerPixelAttribute, "pixel");
  glBindAttribLocation(program, kCornerImageAttribute, "texel");
  if (features.desktop) glBindFragDataLocation(program, 0, "colour");  // OpenGL ES puts a lone output at 0
  glLinkProgram(program);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  GLint status = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &status);
  RaiseUnlessBuilt(status, program, glGetProgramInfoLog);
  return program;
}

}  // namespace

QuadProgram BuildQuadProgram(int windowWidth, int windowHeight, bool turnYOver) {
  QuadProgram program;
  program.name = LinkQuadShaders(CurrentContextFeatures());
  program.tintLocation = glGetUniformLocation(program.name, "tint");
  glUseProgram(program.name);
  glUniform2f(glGetUniformLocation(program.name, "windowSize"), static_cast<GLfloat>(windowWidth),
              static_cast<GLfloat>(windowHeight));
  glUniform4f(program.tintLocation, 1, 1, 1, 1);
  glUniform1f(glGetUniformLocation(program.name, "yTurn"), turnYOver ? -1.0f : 1.0f);
  return program;
}

std::uint8_t ColourByte(int component) { return static_cast<std::uint8_t>(std::clamp(component, 0, 255)); }

std::uint8_t AlphaByte(float alpha) {
  const double clamped = alpha > 0 ? std::min(static_cast<double>(alpha), 1.0) : 0.0;
  return static_cast<std::uint8_t>(clamped * 255);
}

}  // namespace platform::gui
