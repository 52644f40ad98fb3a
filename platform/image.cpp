/*
 * Writes one pixel of an RGBA pixmap from a packed ARGB value.
 */
#include "image.h"

#include <cstddef>

namespace platform {

void SetPixmapPixel(Pixmap& pixmap, int x, int y, std::uint32_t argb) {
  // Byte offset is y rows of pitch bytes plus four bytes per pixel: x=2, y=1, pitch 40 gives 48.
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pixmap.pitch) + static_cast<std::size_t>(x) * 4;
  pixmap.bytes[at + 0] = static_cast<std::uint8_t>(argb >> 16);
  pixmap.bytes[at + 1] = static_cast<std::uint8_t>(argb >> 8);
  pixmap.bytes[at + 2] = static_cast<std::uint8_t>(argb);
  pixmap.bytes[at + 3] = static_cast<std::uint8_t>(argb >> 24);
}

}  // namespace platform
