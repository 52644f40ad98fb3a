// The SDL window: the platform's graphics window, frame timer and window
// polling over SDL2. It starts SDL's subsystems, owns the process's one event
// queue, opens the window with the best OpenGL or OpenGL ES context the system
// offers and hands the context to the GL drawing layer, answers the polling
// calls from the queue, and paces the frame timer by waiting in the queue until
// each tick's deadline.
//
// It does not draw (gl_drawing.cpp does), install signal handlers, or fall back
// to an off-screen driver when there is no display. Events are handled on the
// main thread only, and it starts no thread of its own.
//
// Top-down: SDL's subsystems, the event queue, the window and its context,
// the polling, the frame timer.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics_window.h"
#include "platform/gui/internal.h"
#include "platform/program.h"

// Last: Xlib's macros (None, Status, ...) would clash with the headers above.
#include <X11/Xlib.h>

namespace platform {
namespace {

// Ends the program with "<failure>: <SDL's last error>" on standard error.
[[noreturn]] void RaiseSdlError(const std::string& failure) { RaiseRuntimeError(failure + ": " + SDL_GetError()); }

// Keeps SDL subsystems started while it lives; SDL counts nested starts. SDL is
// told to install no signal handlers, so SIGINT and SIGTERM end the program as
// they end any other; and SDL_VIDEODRIVER aside, windows open only on a
// desktop's display.
class SdlSubsystems {
 public:
  // `failure` names what cannot be done when they do not start; the program
  // then ends with it and SDL's reason.
  SdlSubsystems(std::uint32_t flags, const std::string& failure) : flags_(flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only drivers that show a window on a desktop: without a display SDL would
    // fall back to drawing off screen, and the program would run unseen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(flags) != 0) RaiseSdlError(failure);
  }
  ~SdlSubsystems() { SDL_QuitSubSystem(flags_); }
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

 private:
  std::uint32_t flags_;
};

// The one event queue of the process, handled on the main thread: close
// requests, and the requests to show the picture anew, are remembered here.
bool closeRequested = false;
bool showRequested = false;

// After these the window may have lost what it showed, or shows it stretched
// to a new size.
bool AsksToShowAgain(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

void HandleEvent(const SDL_Event& event) {
  const bool windowClosing = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE;
  if (windowClosing || event.type == SDL_QUIT) closeRequested = true;
  if (event.type == SDL_WINDOWEVENT && AsksToShowAgain(event.window)) showRequested = true;
}

void HandlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Sleeps until an event comes or the deadline passes, then handles all the
// events that are pending.
void WaitForEventsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  SDL_Event event;
  if (left.count() > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(left.count()))) HandleEvent(event);
  HandlePendingEvents();
}

// Whether the request was made since it was last taken; clears it.
bool TakeRequest(bool& requested) {
  const bool made = requested;
  requested = false;
  return made;
}

using WindowHandle = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using ContextHandle = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

// The contexts tried, best first. Every one of them has what the drawing
// needs: framebuffer objects, vertex arrays, blitting and reading back.
struct ContextKind {
  const char* name;
  int major;
  int minor;
  int profile;  // 0: whatever the driver gives for that version
};

constexpr ContextKind kContextKinds[] = {
    {"OpenGL 3.3 core", 3, 3, SDL_GL_CONTEXT_PROFILE_CORE},
    {"OpenGL 3.1", 3, 1, 0},
    {"OpenGL 3.0", 3, 0, 0},  // a 3.0 driver refuses a request for 3.1
    {"OpenGL ES 3.0", 3, 0, SDL_GL_CONTEXT_PROFILE_ES},
};

// A double-buffered context of the kind with nothing else: no alpha channel,
// no depth or stencil buffer, `colourBits` a channel (0: whatever the screen
// has; the picture is drawn off screen at 8 bits a channel anyway).
void AskForPixelFormat(const ContextKind& kind, int colourBits) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, colourBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, colourBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
}

// X errors while a window and its context are made: Xlib's own handler would
// print the raw request and end the process with status 1. While noting, the
// first error is kept for the program's own message; otherwise Xlib's handler
// has them as before.
bool notingXErrors = false;
std::string firstXError;
XErrorHandler xlibErrorHandler = nullptr;

int HandleXError(Display* display, XErrorEvent* event) {
  if (!notingXErrors) return xlibErrorHandler ? xlibErrorHandler(display, event) : 0;
  if (firstXError.empty()) {
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);  // asks the server nothing, as a handler must
    firstXError = std::string(text) + " (request " + std::to_string(event->request_code) + "." +
                  std::to_string(event->minor_code) + ")";
  }
  return 0;
}

// Once, before SDL's video first starts: SDL's own handlers then hand X errors
// on to this one. Xlib keeps one handler for every display, so none is needed.
void InstallXErrorHandler() {
  static const bool installed = [] {
    xlibErrorHandler = XSetErrorHandler(HandleXError);
    return true;
  }();
  (void)installed;
}

// The first X error since the last call, if any; clears it.
std::string TakeXError() {
  std::string error;
  error.swap(firstXError);
  return error;
}

// A window and its context; the context goes first.
struct WindowAndContext {
  WindowHandle window{nullptr, SDL_DestroyWindow};
  ContextHandle context{nullptr, SDL_GL_DeleteContext};
};

WindowHandle NewWindow(int width, int height) {
  return WindowHandle(SDL_CreateWindow(ProgramTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN),
                      SDL_DestroyWindow);
}

// A window manager that frames a window places the frame's corner where the
// window asked to be, unless the window's gravity is static: then the client
// area lands there, centred as asked. Set while the window is hidden, since a
// manager reads the hints when the window is mapped; SDL's own hints (its
// position and fixed size) are kept. Only X11 has gravity.
void PlaceClientAreaNotFrame(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
  hints->flags |= PWinGravity;
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
  XFree(hints);
}

// A context of the kind in a new window, 8 bits a channel where the screen
// has such a format, else any; on failure nothing, and the reason in `problem`.
// Each kind gets a window of its own, as SDL fixes the window's format when it
// makes it and chooses between GLX and EGL when it loads its GL library.
WindowAndContext TryContext(const ContextKind& kind, int width, int height, std::string& problem) {
  WindowAndContext made;
  for (const int colourBits : {8, 0}) {
    AskForPixelFormat(kind, colourBits);
    made.window = NewWindow(width, height);
    if (made.window) break;
  }
  // An X error while the window is made comes from SDL's look at GLX as it
  // loads its GL library, after which a context may still be had (OpenGL ES
  // through EGL); one while the context is made means it is not to be used.
  const std::string windowXError = TakeXError();
  if (made.window) made.context.reset(SDL_GL_CreateContext(made.window.get()));
  const std::string contextXError = TakeXError();
  if (made.context && contextXError.empty()) return made;
  const std::string xError = contextXError.empty() ? windowXError : contextXError;
  problem = xError.empty() ? std::string(SDL_GetError()) : "the X server refused: " + xError;
  return {};
}

// What the system offers when none of the kinds can be had: the version of a
// context of SDL's defaults, if one can be made at all.
std::string OfferedContext(int width, int height) {
  SDL_GL_ResetAttributes();
  WindowAndContext made;
  made.window = NewWindow(width, height);
  if (made.window) made.context.reset(SDL_GL_CreateContext(made.window.get()));
  if (!TakeXError().empty() || !made.context) return "no OpenGL context at all";
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string("only OpenGL ") + (version ? version : "of an unknown version");
}

WindowAndContext MakeWindowAndContext(int width, int height, const std::string& failure) {
  notingXErrors = true;
  std::string problems;
  for (const ContextKind& kind : kContextKinds) {
    std::string problem;
    WindowAndContext made = TryContext(kind, width, height, problem);
    if (made.context) {
      notingXErrors = false;
      return made;
    }
    problems += std::string("; ") + kind.name + ": " + problem;
  }
  RaiseRuntimeError(failure + ": it needs OpenGL 3.0 or OpenGL ES 3.0 with framebuffer objects, and the system offers " +
                    OfferedContext(width, height) + problems);
}

// SDL's video, with X errors handed to this program first.
SdlSubsystems StartVideo(const std::string& failure) {
  InstallXErrorHandler();
  return SdlSubsystems(SDL_INIT_VIDEO, failure);
}

class SdlGraphicsWindow final : public GraphicsWindow {
 public:
  SdlGraphicsWindow(int width, int height, const std::string& failure)
      : video_(StartVideo(failure)), made_(MakeWindowAndContext(width, height, failure)) {
    SDL_GL_SetSwapInterval(0);  // a driver that refuses is no error
    drawing_ = gui::MakeGlDrawingLayer(made_.window.get(), width, height);
    PlaceClientAreaNotFrame(made_.window.get());
    SDL_ShowWindow(made_.window.get());
  }

  DrawingLayer& Drawing() override { return *drawing_; }

  void SetShown(bool shown) override {
    if (shown) {
      SDL_ShowWindow(made_.window.get());
    } else {
      SDL_HideWindow(made_.window.get());
    }
  }

 private:
  // In this order, so that each goes before what it stands on.
  SdlSubsystems video_;
  WindowAndContext made_;
  std::unique_ptr<DrawingLayer> drawing_;
};

}  // namespace

std::unique_ptr<GraphicsWindow> OpenGraphicsWindow(int width, int height) {
  const std::string failure = "cannot open a window of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width < 1 || height < 1) RaiseRuntimeError(failure + ": its size must be at least 1 x 1");
  return std::make_unique<SdlGraphicsWindow>(width, height, failure);
}

bool IsKeyDown(int keyCode) {
  HandlePendingEvents();
  return keyCode == kEscapeKey && SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0;
}

bool ConsumeCloseRequest() {
  HandlePendingEvents();
  return TakeRequest(closeRequested);
}

// The one window is the one whose context is current.
bool IsWindowVisible() {
  HandlePendingEvents();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

bool ConsumeShowRequest() {
  HandlePendingEvents();
  return TakeRequest(showRequested);
}

std::optional<std::chrono::milliseconds> gui::TickPeriod(float frequency) {
  const double milliseconds = 1000.0 / frequency;
  if (!(milliseconds >= 1 && milliseconds < 2147483648.0)) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
}

namespace {

const char* const kTimerFailure = "cannot start the frame timer";

// Ticks at deadlines counted from its start, as a timer re-armed from each
// wake-up would fall behind by the wake-up's delay. The main thread itself
// sleeps in the event queue until the next deadline, so that a frame wakes one
// thread, not a ticking thread as well; the deadlines passed while it was busy
// are all counted.
class DeadlineTickTimer final : public TickTimer {
 public:
  explicit DeadlineTickTimer(std::chrono::milliseconds period)
      : events_(SDL_INIT_EVENTS, kTimerFailure), period_(period), start_(std::chrono::steady_clock::now()) {}

  int WaitForTimerTick() override {
    for (;;) {
      HandlePendingEvents();
      const std::int64_t passed = (std::chrono::steady_clock::now() - start_) / period_;
      if (passed > counted_) {
        const auto ticks = static_cast<int>(std::min<std::int64_t>(passed - counted_, INT32_MAX));
        counted_ = passed;
        return ticks;
      }
      WaitForEventsUntil(start_ + (counted_ + 1) * period_);
    }
  }

 private:
  SdlSubsystems events_;
  const std::chrono::milliseconds period_;
  const std::chrono::steady_clock::time_point start_;
  std::int64_t counted_ = 0;  // the deadlines passed by the previous wait
};

}  // namespace

std::unique_ptr<TickTimer> CreateTickTimer(float frequency) {
  const auto period = gui::TickPeriod(frequency);
  if (!period) RaiseRuntimeError(std::string(kTimerFailure) + ": " + std::to_string(frequency) + " ticks a second give no period of 1 ms or more");
  return std::make_unique<DeadlineTickTimer>(*period);
}

}  // namespace platform
