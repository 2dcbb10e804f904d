/*
 * Opens an SDL window with an OpenGL 3.3 core context, feeds its events to Input and shows
 * finished frames. Open either returns a window owning both handles or undoes the SDL steps taken
 * so far and returns null; the destructor releases the handles in reverse order. The offscreen
 * choice settled in Open later decides whether Present swaps and whether PumpEvents touches the
 * pointer.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool offscreen) {
  // With no display there is nothing to open a real window on: use the offscreen driver instead.
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (offscreen || ((display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0))) {
    // SDL reads this hint when the video subsystem starts, so it must be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    offscreen = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Window", std::string("cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // These attributes only affect windows and contexts created later, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window == nullptr) {
    Log::Error("Window", std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Log::Error("Window", std::string("cannot make an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Needs a current context, which SDL_GL_CreateContext has just made this one. A visible window
  // waits for the display; offscreen rendering does not.
  SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
  std::unique_ptr<Window> result(new Window());
  result->_window = window;
  result->_context = context;
  // The requested size holds until PumpEvents sees a size change.
  result->_width = width;
  result->_height = height;
  result->_offscreen = offscreen;
  return result;
}

Window::~Window() {
  if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present() {
  if (!_offscreen) SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

bool Window::PumpEvents() {
  // Relative mode hides the pointer and keeps it in the window; SDL gives it up and takes it back by
  // itself when the window loses and regains the focus.
  if (Input::pointerCaptureRequested() != _pointerCaptured && !_offscreen) {
    // Recorded before the call, so a refusal is logged once per changed request and not on every
    // pump.
    _pointerCaptured = Input::pointerCaptureRequested();
    if (SDL_SetRelativeMouseMode(_pointerCaptured ? SDL_TRUE : SDL_FALSE) != 0)
      Log::Warning("Window", std::string("cannot capture the pointer: ") + SDL_GetError());
  }
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Input::OnSdlEvent(&event);
    // The loop keeps draining after a quit, so Input still receives the events queued behind it.
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      _width = event.window.data1;
      _height = event.window.data2;
    }
  }
  return open;
}

}  // namespace engine
