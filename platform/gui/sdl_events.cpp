/*
 * Drains SDL's event queue on the main thread, noting only close requests, from the window or
 * SDL_QUIT, in a flag that TakeCloseRequest reads and clears; other events are dropped.
 */
#include "platform/gui/sdl_events.h"

#include <SDL.h>

namespace platform::gui {
namespace {

bool closeRequested = false;

void HandleEvent(const SDL_Event& event) {
  const bool windowClosing = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE;
  if (windowClosing || event.type == SDL_QUIT) closeRequested = true;
}

}  // namespace

std::uint32_t TickEventType() {
  // Registered on the first call only; every later call returns the same type.
  static const std::uint32_t type = SDL_RegisterEvents(1);
  return type;
}

void HandlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WaitForEvents() {
  SDL_Event event;
  // On an SDL error nothing is handled here; pending events still are.
  if (SDL_WaitEvent(&event)) HandleEvent(event);
  HandlePendingEvents();
}

bool TakeCloseRequest() {
  const bool requested = closeRequested;
  closeRequested = false;
  return requested;
}

}  // namespace platform::gui
