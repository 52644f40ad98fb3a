/*
 * Polling queries that first drain pending window events, so each answer is current.
 */
#include "platform/graphics_window.h"

#include <SDL.h>

#include "platform/gui/sdl_events.h"

namespace platform {

bool IsKeyDown(int keyCode) {
  gui::HandlePendingEvents();
  // Only the Escape key is tracked; any other code reads as up.
  return keyCode == kEscapeKey && SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0;
}

bool ConsumeCloseRequest() {
  gui::HandlePendingEvents();
  return gui::TakeCloseRequest();
}

}  // namespace platform
