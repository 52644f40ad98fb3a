// Opens a window through the platform layer in whatever OpenGL context the
// system gives it, prints that context's version, draws a few frames of soft
// discs scattered off the pixel grid, blended, some of them tinted, and saves
// the last frame's picture as a PNG file, read back through the drawing layer.
// Usage: gl_path_probe PICTURE.png
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "pattern/atom_draw.h"
#include "platform/graphics_window.h"
#include "platform/png_file.h"
#include "platform/program.h"

namespace {

constexpr int kSize = 512;
constexpr int kMapSide = 50;
constexpr int kRadius = 15;
constexpr int kFrames = 3;

// The map's starting grid, each atom moved by less than a map unit.
std::vector<AtomPosition> ScatteredAtoms() {
  std::vector<AtomPosition> atoms;
  for (int y = 0; y < kMapSide; ++y) {
    for (int x = 0; x < kMapSide; ++x) {
      const double i = y * kMapSide + x;
      atoms.push_back({x + 0.45 * std::sin(i * 1.3), y + 0.45 * std::cos(i * 0.7)});
    }
  }
  return atoms;
}

void DrawFrame(platform::DrawingLayer& drawing, platform::Image& disc, const std::vector<AtomPosition>& atoms) {
  drawing.ClearBackBuffer();
  drawing.SetBlendMode(platform::BlendMode::kAlpha);
  drawing.SetDrawColor(255, 255, 255);
  drawing.SetDrawAlpha(1.0f);
  DrawAtomMap(drawing, disc, atoms, kMapSide, kMapSide, kSize, kSize, kRadius, 1.0f);
  drawing.SetDrawColor(255, 96, 32);
  drawing.SetDrawAlpha(0.6f);
  for (int i = 0; i < 40; ++i) drawing.DrawImageAt(disc, i * 12.3f - 20.0f, i * 11.7f + 0.25f, 0);
  drawing.PresentBackBuffer(0);
}

}  // namespace

int main(int argc, char** argv) {
  platform::StartProgram(argc, argv);
  if (argc != 2) platform::RaiseRuntimeError("usage: gl_path_probe PICTURE.png");
  auto window = platform::OpenGraphicsWindow(kSize, kSize);
  std::printf("context: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::fflush(stdout);
  platform::DrawingLayer& drawing = window->Drawing();
  auto disc = MakeAtomImage(drawing, kRadius, 2.0f);
  const std::vector<AtomPosition> atoms = ScatteredAtoms();
  for (int frame = 0; frame < kFrames; ++frame) DrawFrame(drawing, *disc, atoms);
  auto picture = drawing.CreateBlankImage(kSize, kSize, 1, platform::ImageFlags::kPlain);
  drawing.CopyBackBufferToImage(*picture, 0, 0, 0);
  if (const auto problem = platform::SavePixmapAsPng(drawing.LockImagePixels(*picture, 0, true, false), argv[1], 1)) {
    platform::RaiseRuntimeError(*problem);
  }
  return 0;
}
