#pragma once

#include <cstdint>

namespace platform::gui {

// The drawing colour and alpha, by which every drawn image pixel is multiplied.
struct Tint {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  std::uint8_t alpha = 255;

  bool operator==(const Tint&) const = default;
};

// A colour component clamped to 0..255.
std::uint8_t ColourByte(int component);

// An alpha clamped to [0, 1], not-a-number as 0, then truncated from alpha x 255.
std::uint8_t AlphaByte(float alpha);

}  // namespace platform::gui
