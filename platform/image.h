#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Images of the 2-D drawing layer, held in memory so that program logic and its
// tests need no graphics system.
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

}  // namespace platform
