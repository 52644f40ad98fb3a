#pragma once

#include <memory>

#include "platform/drawing_layer.h"
#include "platform/gui/draw_tint.h"
#include "platform/gui/gl_picture_buffer.h"
#include "platform/gui/gl_quad_batch.h"

// SDL's window, of which this header needs only the name.
struct SDL_Window;

namespace platform::gui {

class GlTexture;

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
  GlPictureBuffer picture_;
  std::shared_ptr<QuadBatch> batch_;
};

}  // namespace platform::gui
