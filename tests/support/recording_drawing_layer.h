#pragma once

#include <memory>
#include <vector>

#include "platform/drawing_layer.h"

// A drawing layer without a window: images live in memory, and every draw and
// state change is recorded so tests can check what program logic asked for.
class RecordingDrawingLayer : public platform::DrawingLayer {
 public:
  struct Draw {
    const platform::Image* image;
    float x;
    float y;
    int frame;
  };

  int blendMode = 0;
  int red = 255, green = 255, blue = 255;
  float alpha = 1;
  int clears = 0;
  int presents = 0;
  std::vector<Draw> draws;
  // Images larger than this on a side are refused, as a graphics system would.
  int largestImageSide = 16384;

  void SetBlendMode(int mode) override { blendMode = mode; }
  void SetDrawColor(int r, int g, int b) override {
    red = r;
    green = g;
    blue = b;
  }
  void SetDrawAlpha(float a) override { alpha = a; }
  void ClearBackBuffer() override { ++clears; }

  std::unique_ptr<platform::Image> CreateBlankImage(int width, int height, int frames, int flags) override {
    if (width < 0 || height < 0 || width > largestImageSide || height > largestImageSide || frames < 1) return nullptr;
    auto image = std::make_unique<platform::Image>();
    image->width = width;
    image->height = height;
    image->flags = flags;
    image->frames.resize(static_cast<std::size_t>(frames));
    return image;
  }

  platform::Pixmap& LockImagePixels(platform::Image& image, int frame, bool, bool write) override {
    platform::ImageFrame& f = image.frames.at(static_cast<std::size_t>(frame));
    if (f.pixmap.bytes.empty()) {
      f.pixmap.width = image.width;
      f.pixmap.height = image.height;
      f.pixmap.pitch = image.width * 4;
      f.pixmap.bytes.assign(static_cast<std::size_t>(f.pixmap.pitch) * static_cast<std::size_t>(image.height), 0);
    }
    if (write) f.pixelsChanged = true;
    return f.pixmap;
  }

  void UnlockImagePixels(platform::Image&, int) override {}
  void DrawImageAt(platform::Image& image, float x, float y, int frame) override { draws.push_back({&image, x, y, frame}); }
  void CopyBackBufferToImage(platform::Image&, int, int, int) override {}
  void PresentBackBuffer(int) override { ++presents; }
};
