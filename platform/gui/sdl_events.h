#pragma once

#include <cstdint>

// The one event queue of the process, handled on the main thread: close
// requests are remembered here; tick timers post wake-up events into it.
namespace platform::gui {

std::uint32_t TickEventType();

void HandlePendingEvents();

// Sleeps until an event comes, then handles all that are pending.
void WaitForEvents();

// Whether a close request came since the previous call; clears it.
bool TakeCloseRequest();

}  // namespace platform::gui
