#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;
class GraphicsDevice;
class UIRenderer;
class Window;

// The process around the game: a window (or an off-screen surface), the graphics device and scene
// renderer, sound, the dispatcher and the frame loop at the engine's target frame rate.
class Application {
 public:
  struct Options {
    std::string title = "cubewar";
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // no window even when a display exists
    bool silent = false;     // no sound device
    bool headless = false;   // no window and the null graphics device: nothing is drawn
    float timeScale = 1.0f;  // game time per real second (tests); real time is never scaled
    int frames = 0;          // stop after this many frames; 0: until the window closes
    std::optional<std::filesystem::path> screenshot;  // saves the last frame: JPEG for .jpg/.jpeg, else PNG
  };

  explicit Application(Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // True when frames are drawn without a window (asked for, or no display).
  bool drawsOffscreen() const;
  // False when no graphics could be set up; the game can still run headless without drawing.
  bool hasGraphics() const { return _device != nullptr; }
  Engine& engine() { return *_engine; }

  // Runs frames until the window closes or the frame count is reached; returns the process exit code.
  int Run();
  void Quit() { _quit = true; }

 private:
  Options _options;
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<Window> _window;
  std::unique_ptr<GraphicsDevice> _device;
  std::unique_ptr<UIRenderer> _ui;  // the interface, drawn after the 3D views
  int _uiOverlay = -1;
  bool _quit = false;
};

}  // namespace engine
