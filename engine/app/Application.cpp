#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
namespace {

// A sound server's socket or an ALSA card: something the sound library can play on.
bool SoundOutputLikely() {
  namespace fs = std::filesystem;
  std::error_code error;
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(runtime) / socket, error)) return true;
  }
  for (const auto& entry : fs::directory_iterator("/dev/snd", error))
    if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}

constexpr float MAX_SCALED_STEP = 0.1f;  // seconds of game time in one frame under a time scale

bool IsJpegName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".jpg" || extension == ".jpeg";
}

// Blended faces leave the frame's alpha below 1; a screenshot shows what the screen shows.
void MakeOpaque(Texture2D& picture) {
  std::vector<Color32> pixels(picture.pixels().begin(), picture.pixels().end());
  for (Color32& pixel : pixels) pixel.a = 255;
  picture.SetPixels(pixels);
}

// The signal that asked the process to end (Ctrl+C, a kill), or 0. The frame loop ends on it and the
// process exits with 128 + the signal, as a shell reports a program ended by it.
volatile std::sig_atomic_t g_quitSignal = 0;

void OnQuitSignal(int signal) {
  if (g_quitSignal != 0) {  // a second one: the process is stuck ending, so end it the default way
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_quitSignal = signal;
}

}  // namespace

bool Application::drawsOffscreen() const {
  return !_window || _window->offscreen();
}

Application::Application(Options options) : _options(std::move(options)) {
  _engine = std::make_unique<Engine>();
  if (!_options.headless) {
    _window = Window::Open(_options.title, _options.width, _options.height, _options.offscreen);
    if (_window) _device = CreateGLDevice(*_window);
  }
  if (!_device && _options.headless) {
    _device = CreateNullDevice();
  } else if (!_device) {
    Log::Warning("Application", "no graphics: running without drawing");
    _device = CreateNullDevice();
  }
  SceneRenderer::Init(_device.get());
  _ui = std::make_unique<UIRenderer>(*_device);
  _uiOverlay = SceneRenderer::AddOverlay(
      [ui = _ui.get()](GraphicsDevice&, int width, int height) { ui->Draw(width, height); });
  Screen::SetSize(_options.width, _options.height);
  // After the window: the video library's own handlers turn these into a quit event without saying why.
  g_quitSignal = 0;
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  // Without a sound card the sound library only probes and complains on the terminal: go silent.
  const bool silent = _options.silent || !SoundOutputLikely();
  if (silent && !_options.silent) Log::Info("Application", "no sound card found: running silent");
  AudioSystem::Init(silent ? AudioBackend::Silent : AudioBackend::Auto);
  AudioSystem::LoadItems(Paths::DataDir() / "Sounds");
  Dispatcher::Start();
}

Application::~Application() {
  _engine.reset();  // components first: they may still hold sounds and meshes
  Dispatcher::Reset();
  SceneRenderer::RemoveOverlay(_uiOverlay);
  _ui.reset();
  SceneRenderer::Shutdown();
  AudioSystem::Shutdown();
  _device.reset();
#if defined(__SANITIZE_ADDRESS__)
  // Check for leaks now: closing the window unloads the GL driver, whose allocations would then look
  // leaked. The process ends right after this.
  __lsan_do_leak_check();
#endif
  _window.reset();
}

int Application::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 1; !_quit; ++frame) {
    const bool closed = _window && !_window->PumpEvents();
    if (g_quitSignal != 0) return 128 + int(g_quitSignal);
    if (closed) break;
    const int width = _window ? _window->width() : _options.width;
    const int height = _window ? _window->height() : _options.height;
    Screen::SetSize(width, height);

    const auto now = Clock::now();
    float deltaTime = std::chrono::duration<float>(now - last).count();
    // A scaled clock (tests) never takes a step longer than a slow frame would at normal speed.
    if (_options.timeScale != 1.0f) deltaTime = std::min(deltaTime * _options.timeScale, MAX_SCALED_STEP);
    last = now;
    Dispatcher::Pump();
    _engine->Step(deltaTime);

    const bool lastFrame = _options.frames > 0 && frame >= _options.frames;
    if (lastFrame && _options.screenshot) {
      auto picture = SceneRenderer::RenderToTexture(width, height);
      if (picture) MakeOpaque(*picture);
      bool saved = false;
      if (picture && IsJpegName(*_options.screenshot)) {
        saved = FileBytes::Write(*_options.screenshot, picture->EncodeJPG());
      } else if (picture) {
        saved = picture->SavePNG(*_options.screenshot);
      }
      if (!saved) {
        Log::Error("Application", "cannot save the screenshot " + _options.screenshot->string());
        return 1;
      }
    } else {
      SceneRenderer::RenderFrame(width, height);
    }
    if (lastFrame) break;
    if (g_quitSignal != 0) return 128 + int(g_quitSignal);

    // Keep to the target frame rate when the device does not wait for the display itself.
    const int fps = _engine->targetFrameRate();
    if (fps > 0 && (!_window || _window->offscreen())) {
      const auto budget = std::chrono::duration<float>(1.f / float(fps));
      const auto spent = Clock::now() - now;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  return 0;
}

}  // namespace engine
