#include "platform/gui/sdl_subsystems.h"

#include <SDL.h>

#include "platform/program.h"

namespace platform::gui {

SdlSubsystems::SdlSubsystems(std::uint32_t flags, const std::string& failure) : flags_(flags) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only drivers that show a window on a desktop: without a display SDL would
  // fall back to drawing off screen, and the program would run unseen.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_InitSubSystem(flags) != 0) RaiseSdlError(failure);
}

SdlSubsystems::~SdlSubsystems() { SDL_QuitSubSystem(flags_); }

void RaiseSdlError(const std::string& failure) { RaiseRuntimeError(failure + ": " + SDL_GetError()); }

}  // namespace platform::gui
