/*
 * Makes in-memory images and writes their pixels: MakeBlankImage sizes every frame's zeroed buffer
 * up front, SetPixmapPixel turns packed ARGB into the stored RGBA bytes, and LockImageFrame hands
 * out a frame's pixmap, marking it changed for a write.
 */
#include "platform/drawing_layer.h"

#include <climits>
#include <cstddef>
#include <new>
#include <stdexcept>

namespace platform {

void SetPixmapPixel(Pixmap& pixmap, int x, int y, std::uint32_t argb) {
  // Row times pitch plus four bytes per column, in size_t; x 2, y 1, pitch 40 give byte 48.
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pixmap.pitch) + static_cast<std::size_t>(x) * 4;
  pixmap.bytes[at + 0] = static_cast<std::uint8_t>(argb >> 16);
  pixmap.bytes[at + 1] = static_cast<std::uint8_t>(argb >> 8);
  pixmap.bytes[at + 2] = static_cast<std::uint8_t>(argb);
  pixmap.bytes[at + 3] = static_cast<std::uint8_t>(argb >> 24);
}

std::unique_ptr<Image> MakeBlankImage(int width, int height, int frames, ImageFlags flags) {
  // A width above INT_MAX / 4 would overflow the int pitch of width x 4.
  if (width < 0 || height < 0 || frames < 1 || width > INT_MAX / 4) return nullptr;
  try {
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->flags = flags;
    image->frames.resize(static_cast<std::size_t>(frames));
    for (ImageFrame& frame : image->frames) {
      frame.pixmap.width = width;
      frame.pixmap.height = height;
      frame.pixmap.pitch = width * 4;
      // Pitch times height is multiplied in size_t, so it cannot overflow int.
      frame.pixmap.bytes.assign(static_cast<std::size_t>(frame.pixmap.pitch) * static_cast<std::size_t>(height), 0);
    }
    return image;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

Pixmap& LockImageFrame(Image& image, int frame, bool write) {
  // at() throws std::out_of_range for a frame index outside the image.
  ImageFrame& locked = image.frames.at(static_cast<std::size_t>(frame));
  if (write) locked.pixelsChanged = true;
  return locked.pixmap;
}

}  // namespace platform
