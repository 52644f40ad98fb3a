// Prints what an end-to-end test checks of a picture file, one fact a line:
// its size, colour type, bit depth, interlacing, the zlib level flags of its
// first IDAT chunk and, for an 8-bit RGBA file, whether every alpha is 255 and
// how many pixels are black, white, and white at a column and a row that are
// both multiples of 10. A file that is not 8-bit RGBA gives exit status 1.
#include <cstdio>

#include "tests/support/png_reading.h"

namespace {

struct PixelCounts {
  long black = 0;
  long white = 0;
  long whiteOnTenPixelGrid = 0;
  bool opaque = true;
};

PixelCounts CountPixels(const PngFileContents& png) {
  PixelCounts counts;
  const std::size_t rowSize = std::size_t{png.width} * 4;
  for (std::uint32_t y = 0; y < png.height; ++y) {
    for (std::uint32_t x = 0; x < png.width; ++x) {
      const std::uint8_t* p = &png.rowBytes[y * rowSize + x * 4];
      counts.opaque = counts.opaque && p[3] == 255;
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++counts.black;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
        ++counts.white;
        if (x % 10 == 0 && y % 10 == 0) ++counts.whiteOnTenPixelGrid;
      }
    }
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: png_facts FILE\n", stderr);
    return 2;
  }
  const auto png = ReadPngFile(argv[1]);
  if (!png) {
    std::fprintf(stderr, "png_facts: %s cannot be read as a PNG file\n", argv[1]);
    return 1;
  }
  std::printf("size: %u x %u\n", png->width, png->height);
  std::printf("colour type: %d\n", png->colorType);
  std::printf("bit depth: %d\n", png->bitDepth);
  std::printf("interlace: %d\n", png->interlaceType);
  std::printf("zlib level flags: %d\n", ZlibLevelFlagsOfFirstIdat(argv[1]));
  if (png->bitDepth != 8 || png->colorType != 6) return 1;
  const PixelCounts counts = CountPixels(*png);
  std::printf("opaque: %s\n", counts.opaque ? "yes" : "no");
  std::printf("black: %ld\n", counts.black);
  std::printf("white: %ld\n", counts.white);
  std::printf("white at multiples of 10: %ld\n", counts.whiteOnTenPixelGrid);
  return 0;
}
