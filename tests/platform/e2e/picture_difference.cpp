// Compares two 8-bit RGBA PNG files of the same size pixel by pixel and
// prints how many pixels differ and the largest difference of a channel.
// Exit status 1 when either cannot be read or their sizes differ.
#include <cstdio>
#include <cstdlib>

#include "tests/support/png_reading.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: picture_difference A.png B.png\n", stderr);
    return 2;
  }
  const auto a = ReadPngFile(argv[1]);
  const auto b = ReadPngFile(argv[2]);
  if (!a || !b || a->width != b->width || a->height != b->height || a->rowBytes.size() != b->rowBytes.size()) {
    std::fprintf(stderr, "picture_difference: %s and %s are not two readable PNG files of one size\n", argv[1], argv[2]);
    return 1;
  }
  long differing = 0;
  int largest = 0;
  for (std::size_t pixel = 0; pixel + 4 <= a->rowBytes.size(); pixel += 4) {
    int most = 0;
    for (std::size_t channel = pixel; channel < pixel + 4; ++channel) {
      const int difference = std::abs(a->rowBytes[channel] - b->rowBytes[channel]);
      if (difference > most) most = difference;
    }
    if (most > 0) ++differing;
    if (most > largest) largest = most;
  }
  std::printf("pixels: %zu\n", a->rowBytes.size() / 4);
  std::printf("differing pixels: %ld\n", differing);
  std::printf("largest difference: %d\n", largest);
  return 0;
}
