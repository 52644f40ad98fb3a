/*
 * Turns a drawing colour and alpha into the bytes of a Tint, clamped to range.
 */
#include "platform/gui/draw_tint.h"

#include <algorithm>

namespace platform::gui {

std::uint8_t ColourByte(int component) { return static_cast<std::uint8_t>(std::clamp(component, 0, 255)); }

std::uint8_t AlphaByte(float alpha) {
  const double clamped = alpha > 0 ? std::min(static_cast<double>(alpha), 1.0) : 0.0;
  // An alpha of 0.5 gives 127.5, truncated to 127.
  return static_cast<std::uint8_t>(clamped * 255);
}

}  // namespace platform::gui
