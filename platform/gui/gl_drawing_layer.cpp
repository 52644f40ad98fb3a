#include "platform/gui/gl_drawing_layer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/gui/gl_texture.h"

namespace platform::gui {

GlDrawingLayer::GlDrawingLayer(SDL_Window* window, int width, int height)
    : window_(window), width_(width), height_(height), picture_(width, height),
      batch_(std::make_shared<QuadBatch>(width, height)) {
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

}  // namespace platform::gui
