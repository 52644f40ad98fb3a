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

  platform::BlendMode blendMode = platform::BlendMode::kSolid;
  int red = 255, green = 255, blue = 255;
  float alpha = 1;
  int clears = 0;
  int presents = 0;
  std::vector<Draw> draws;
  // Images larger than this on a side are refused, as a graphics system would.
  int largestImageSide = 16384;

  void SetBlendMode(platform::BlendMode mode) override { blendMode = mode; }
  void SetDrawColor(int r, int g, int b) override {
    red = r;
    green = g;
    blue = b;
  }
  void SetDrawAlpha(float a) override { alpha = a; }
  void ClearBackBuffer() override { ++clears; }

  std::unique_ptr<platform::Image> CreateBlankImage(int width, int height, int frames, platform::ImageFlags flags) override {
    if (width > largestImageSide || height > largestImageSide) return nullptr;
    return platform::MakeBlankImage(width, height, frames, flags);
  }

  platform::Pixmap& LockImagePixels(platform::Image& image, int frame, bool, bool write) override {
    return platform::LockImageFrame(image, frame, write);
  }

  void UnlockImagePixels(platform::Image&, int) override {}
  void DrawImageAt(platform::Image& image, float x, float y, int frame) override { draws.push_back({&image, x, y, frame}); }
  void CopyBackBufferToImage(platform::Image&, int, int, int) override {}
  void PresentBackBuffer(int) override { ++presents; }
};
