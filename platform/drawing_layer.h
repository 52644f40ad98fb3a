#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Images held in memory, so that program logic and its tests need no graphics
// system, and the 2-D drawing layer the windowed program draws them through:
// origin at the top-left of the back buffer, the picture the window shows, y
// downward, one unit per pixel.
namespace platform {

// How an image is drawn.
enum class ImageFlags {
  kDefault = -1,  // bilinear filtering
  kPlain = 8,     // not masked, not filtered, no mipmaps
};

// Pixels in RGBA order, four bytes each, rows from the top.
struct Pixmap {
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  std::vector<std::uint8_t> bytes;
};

// Stores a packed ARGB value (alpha in bits 24-31) as the bytes R, G, B, A.
void SetPixmapPixel(Pixmap& pixmap, int x, int y, std::uint32_t argb);

// What a drawing backend keeps for an image on the graphics side (a texture).
class ImageTexture {
 public:
  virtual ~ImageTexture() = default;
};

struct ImageFrame {
  Pixmap pixmap;
  bool pixelsChanged = true;  // the texture must be built anew before the next draw
  std::unique_ptr<ImageTexture> texture;
};

struct Image {
  int width = 0;
  int height = 0;
  ImageFlags flags = ImageFlags::kDefault;
  std::vector<ImageFrame> frames;
};

// An image whose frames hold zeroed RGBA pixmaps of its size, made here rather
// than on first lock so that a lack of memory shows as nullptr now. nullptr too
// for a negative size, fewer than one frame, or a row too long to address.
std::unique_ptr<Image> MakeBlankImage(int width, int height, int frames, ImageFlags flags);

// The frame's pixmap; a lock for writing marks the frame's texture as stale.
Pixmap& LockImageFrame(Image& image, int frame, bool write);

// How a draw combines with what the back buffer holds.
enum class BlendMode {
  kSolid = 1,  // the source replaces the destination
  kAlpha = 3,  // source x alpha + destination x (1 - alpha)
};

class DrawingLayer {
 public:
  virtual ~DrawingLayer() = default;

  virtual void SetBlendMode(BlendMode mode) = 0;
  // Each component clamped to 0..255.
  virtual void SetDrawColor(int red, int green, int blue) = 0;
  // Clamped to [0, 1] (not-a-number counts as 0); used as trunc(alpha x 255).
  virtual void SetDrawAlpha(float alpha) = 0;
  virtual void ClearBackBuffer() = 0;

  // A new image with the given frames, or nullptr when it cannot be made
  // (no memory, or larger than the graphics system can draw).
  virtual std::unique_ptr<Image> CreateBlankImage(int width, int height, int frames, ImageFlags flags) = 0;
  // The frame's pixmap; a lock for writing makes the next draw rebuild the texture.
  virtual Pixmap& LockImagePixels(Image& image, int frame, bool read, bool write) = 0;
  virtual void UnlockImagePixels(Image& image, int frame) = 0;

  // Draws the frame at its natural size with its top-left corner at (x, y),
  // tinted by the draw colour and alpha and blended by the blend mode.
  virtual void DrawImageAt(Image& image, float x, float y, int frame) = 0;
  // Reads the back buffer's rectangle at (x, y) of the image's size into the frame.
  virtual void CopyBackBufferToImage(Image& image, int x, int y, int frame) = 0;
  // Shows the back buffer; sync 0 does not wait for the vertical retrace.
  virtual void PresentBackBuffer(int sync) = 0;
};

}  // namespace platform
