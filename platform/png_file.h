#pragma once

#include <optional>
#include <string>

#include "platform/image.h"

// Writing a pixmap as a PNG file.
namespace platform {

// Writes the pixmap as an 8-bit RGBA PNG (colour type 6, not interlaced), top row
// first, at the given zlib compression level, with the bytes exactly as given.
// The path is replaced only once the whole file is written, so on failure it
// keeps what it held before. Gives nothing on success, else a message naming the
// path and the reason.
std::optional<std::string> SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int compressionLevel);

}  // namespace platform
