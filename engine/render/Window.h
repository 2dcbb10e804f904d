#pragma once

#include <memory>
#include <string>

namespace engine {

// The SDL window and its OpenGL context. `offscreen` needs no display at all (EGL through SDL's
// offscreen driver): tests and tools render with it and read the pixels back.
class Window {
 public:
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool offscreen);
  ~Window();

  int width() const { return _width; }
  int height() const { return _height; }
  bool offscreen() const { return _offscreen; }
  void Present();
  // Applies the pointer capture Input asks for, then polls the window's events; false once the user
  // asked to close it.
  bool PumpEvents();
  void* nativeWindow() const { return _window; }

 private:
  Window() = default;
  void* _window = nullptr;
  void* _context = nullptr;
  int _width = 0;
  int _height = 0;
  bool _offscreen = false;
  bool _pointerCaptured = false;
};

}  // namespace engine
