#pragma once

#include <optional>
#include <string>

#include "platform/drawing_layer.h"

// Writing a pixmap as a PNG file.
namespace platform {

// Writes the pixmap as an 8-bit RGBA PNG (colour type 6, not interlaced), top row
// first, at the given zlib compression level, with the bytes exactly as given.
// The whole file is encoded in memory before the path is touched, and then
// replaced as ReplacementFile does: on failure the path keeps what it held
// before, and a file the user may not write is refused. Gives nothing on
// success, else a message naming the path and the reason, a lack of memory too.
std::optional<std::string> SavePixmapAsPng(const Pixmap& pixmap, const std::string& path, int compressionLevel);

}  // namespace platform
