#pragma once

// Keyboard and close polling of a windowed program. Each call first handles
// the pending window events. This header needs no SDL header.
namespace platform {

inline constexpr int kEscapeKey = 27;

// Whether the key is held down at this moment. Escape is the only key known;
// a press released before the call is not seen.
bool IsKeyDown(int keyCode);

// Whether the user asked to close the window (the window manager's close, or
// the system's quit) since the previous call; the request is cleared, and the
// window stays open.
bool ConsumeCloseRequest();

}  // namespace platform
