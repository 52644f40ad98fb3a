/*
 * Reads PNG files back for checks: ReadPngFile opens the file, makes libpng's read and info
 * structures and lets ReadRows fill the header fields and raw rows, then frees both structures and
 * closes the file whether or not the read worked. ZlibLevelFlagsOfFirstIdat skips libpng and walks
 * the chunks by hand.
 */
#include "tests/support/png_reading.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// libpng's errors jump back into this frame, so it keeps no object with a
// destructor of its own; what it fills belongs to the caller.
bool ReadRows(png_structp png, png_infop info, std::FILE* file, PngFileContents* contents) {
  // libpng's errors come back here with a nonzero value, so any failure after this point gives
  // false and the caller still frees everything.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  contents->width = png_get_image_width(png, info);
  contents->height = png_get_image_height(png, info);
  contents->colorType = png_get_color_type(png, info);
  contents->bitDepth = png_get_bit_depth(png, info);
  contents->interlaceType = png_get_interlace_type(png, info);
  // Rows are read once each, top to bottom, which gives the final image only for files without
  // interlacing.
  if (contents->interlaceType != PNG_INTERLACE_NONE) return false;
  const std::size_t rowSize = png_get_rowbytes(png, info);
  contents->rowBytes.resize(rowSize * contents->height);
  for (std::uint32_t y = 0; y < contents->height; ++y) png_read_row(png, contents->rowBytes.data() + y * rowSize, nullptr);
  png_read_end(png, nullptr);
  return true;
}

std::uint32_t BigEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

std::optional<PngFileContents> ReadPngFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  PngFileContents contents;
  const bool read = info && ReadRows(png, info, file, &contents);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  if (!read) return std::nullopt;
  return contents;
}

int ZlibLevelFlagsOfFirstIdat(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Chunks follow the 8-byte signature, and each takes 12 bytes plus its length (length, type,
  // data, CRC); ten bytes must remain to reach both zlib header bytes.
  for (std::size_t at = 8; at + 10 <= bytes.size(); at += 12 + BigEndian32(bytes, at)) {
    if (bytes[at + 4] == 'I' && bytes[at + 5] == 'D' && bytes[at + 6] == 'A' && bytes[at + 7] == 'T') {
      // FLEVEL is the top two bits of the second zlib byte, so the result is 0 to 3.
      return bytes[at + 9] >> 6;
    }
  }
  return -1;
}
