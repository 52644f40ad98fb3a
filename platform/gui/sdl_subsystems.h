#pragma once

#include <cstdint>
#include <string>

namespace platform::gui {

// Keeps SDL subsystems started while it lives; SDL counts nested starts. SDL is
// told to install no signal handlers, so SIGINT and SIGTERM end the program as
// they end any other; and SDL_VIDEODRIVER aside, windows open only on a
// desktop's display.
class SdlSubsystems {
 public:
  // `failure` names what cannot be done when they do not start; the program
  // then ends with it and SDL's reason.
  SdlSubsystems(std::uint32_t flags, const std::string& failure);
  ~SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

 private:
  std::uint32_t flags_;
};

// Ends the program with "<failure>: <SDL's last error>" on standard error.
[[noreturn]] void RaiseSdlError(const std::string& failure);

}  // namespace platform::gui
