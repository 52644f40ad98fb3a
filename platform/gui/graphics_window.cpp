/*
 * Opens the program's one window over SDL with a double-buffered OpenGL 3.3 core context and gives
 * it to a GL drawing layer. OpenGraphicsWindow checks the size and builds the failure message.
 * SdlGraphicsWindow's members are then made in order: SDL video, window, context, drawing layer.
 * Any step that fails ends the program with that message and SDL's reason.
 */
#include "platform/graphics_window.h"

#include <SDL.h>

#include <string>

#include "platform/gui/gl_drawing_layer.h"
#include "platform/gui/sdl_subsystems.h"
#include "platform/program.h"

namespace platform {
namespace {

using WindowHandle = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using ContextHandle = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

// A double-buffered OpenGL 3.3 context with 8-bit colour and nothing else:
// no alpha channel, no depth or stencil buffer.
void AskForPixelFormat() {
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

WindowHandle CreateWindow(int width, int height, const std::string& failure) {
  // The attributes go first, as SDL fixes the window's pixel format when it makes it.
  AskForPixelFormat();
  WindowHandle window(SDL_CreateWindow(ProgramTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN),
                      SDL_DestroyWindow);
  if (!window) gui::RaiseSdlError(failure);
  return window;
}

ContextHandle CreateContext(SDL_Window* window, const std::string& failure) {
  ContextHandle context(SDL_GL_CreateContext(window), SDL_GL_DeleteContext);
  // SDL makes the new context current, which the drawing layer relies on.
  if (!context) gui::RaiseSdlError(failure);
  return context;
}

class SdlGraphicsWindow final : public GraphicsWindow {
 public:
  SdlGraphicsWindow(int width, int height, const std::string& failure)
      : video_(SDL_INIT_VIDEO, failure), window_(CreateWindow(width, height, failure)),
        context_(CreateContext(window_.get(), failure)) {
    // Interval 0 asks that buffer swaps not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);  // a driver that refuses is no error
    drawing_ = std::make_unique<gui::GlDrawingLayer>(window_.get(), width, height);
  }

  DrawingLayer& Drawing() override { return *drawing_; }

 private:
  // In this order, so that each goes before what it stands on.
  gui::SdlSubsystems video_;
  WindowHandle window_;
  // Destroyed after drawing_ has let go of its GL objects, and before the window it was made for.
  ContextHandle context_;
  std::unique_ptr<gui::GlDrawingLayer> drawing_;
};

}  // namespace

std::unique_ptr<GraphicsWindow> OpenGraphicsWindow(int width, int height) {
  const std::string failure = "cannot open a window of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  // Checked before SDL starts: 0 x 600 ends with "cannot open a window of 0 x 600 pixels: its size
  // must be at least 1 x 1".
  if (width < 1 || height < 1) RaiseRuntimeError(failure + ": its size must be at least 1 x 1");
  return std::make_unique<SdlGraphicsWindow>(width, height, failure);
}

}  // namespace platform
