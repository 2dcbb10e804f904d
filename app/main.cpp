// The game's executable: the start-up sequence, then the lobby; options for tests, screenshots and map
// authors.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"
#include "game/GameStartup.h"
#include "game/InputScript.h"
#include "players/PlayersManager.h"
#include "world/BuiltInMaps.h"

#if defined(__SANITIZE_ADDRESS__)
// The software GL driver keeps one allocation per sampled texture format until it is unloaded, which
// happens only after the leak check; it is the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n";
}
#endif

namespace {

// Only the registry's own descriptions can be entered: a map folder alone has no team spawns or bounds.
bool IsBuiltInMap(const std::string& name) {
  for (const auto& meta : BuiltInMaps::Create())
    if (meta->name == name) return true;
  return false;
}

void PrintHelp() {
  std::puts(
      "usage: cubewar [options]\n"
      "  --offscreen           draw without a window (also chosen when there is no display)\n"
      "  --silent              no sound device (also chosen when there is no sound card)\n"
      "  --frames N            stop after N frames\n"
      "  --screenshot FILE     save the last frame: FILE.png as PNG, FILE.jpg or FILE.jpeg as JPEG\n"
      "                        (needs --frames; 1 frame when not given)\n"
      "  --size WxH            window size in pixels (default 1280x720)\n"
      "  --data DIR            the game's data folder (default: $VE_DATA_DIR, else the build's)\n"
      "  --map NAME            after the start-up, enter the built-in map NAME as the local player\n"
      "  --view first|back|front  the local player's view in that map (default first)\n"
      "  --input-script FILE   timed virtual input, one \"SECONDS NAME VALUE\" per line (a button is held\n"
      "                        while VALUE is not 0; other names are axes such as Vertical, RotateX)\n"
      "  --help                this text");
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "cubewar: %s\n", message.c_str());
  return 2;
}

std::optional<int> ParsePositive(const char* text) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != 0 || value < 1 || value > INT_MAX) return std::nullopt;
  return int(value);
}

// What a usable data folder holds; the first thing missing, or empty.
std::string MissingData(const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return "";
  for (const char* needed : {"UI/Atlas.png", "Sounds/Items.txt", "GameMaps/Lobby", "GameMaps/Hall"})
    if (!std::filesystem::exists(dir / needed, error)) return needed;
  return "-";
}

}  // namespace

int main(int argc, char** argv) {
  engine::Application::Options options;
  GameStartup::Options game;
  std::optional<std::string> scriptFile;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--offscreen") {
      options.offscreen = true;
    } else if (arg == "--silent") {
      options.silent = true;
    } else if (arg == "--frames" || arg == "--screenshot" || arg == "--size" || arg == "--data" ||
               arg == "--map" || arg == "--input-script" || arg == "--view") {
      const char* text = value();
      if (text == nullptr) return Fail(arg + " needs a value (see --help)");
      if (arg == "--frames") {
        const std::optional<int> frames = ParsePositive(text);
        if (!frames)
          return Fail("--frames needs a whole number of at least 1, not \"" + std::string(text) + "\"");
        options.frames = *frames;
        framesGiven = true;
      } else if (arg == "--screenshot") {
        std::string extension = std::filesystem::path(text).extension().string();
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".png" && extension != ".jpg" && extension != ".jpeg")
          return Fail("--screenshot writes .png, .jpg or .jpeg files, not \"" + std::string(text) + "\"");
        options.screenshot = text;
      } else if (arg == "--size") {
        int width = 0, height = 0;
        char tail = 0;
        if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2 || width < 1 || height < 1 ||
            width > 16384 || height > 16384)
          return Fail("--size needs WIDTHxHEIGHT in pixels, not \"" + std::string(text) + "\"");
        options.width = width;
        options.height = height;
      } else if (arg == "--data") {
        setenv("VE_DATA_DIR", text, 1);
      } else if (arg == "--map") {
        game.enterMap = text;
      } else if (arg == "--view") {
        const std::string view = text;
        if (view != "first" && view != "back" && view != "front")
          return Fail("--view is first, back or front, not \"" + view + "\"");
        game.view = view;
      } else {
        scriptFile = text;
      }
    } else {
      Fail("unknown option " + arg);
      PrintHelp();
      return 2;
    }
  }
  if (options.screenshot && !framesGiven) options.frames = 1;

  // The data folder first: without it there is nothing to show but sky.
  const std::filesystem::path data = engine::Paths::DataDir();
  if (const std::string missing = MissingData(data); missing != "-") {
    std::fprintf(stderr,
                 missing.empty() ? "cubewar: the data folder %s does not exist\n"
                                 : "cubewar: the data folder %s is not the game's: it has no %s\n",
                 data.string().c_str(), missing.c_str());
    std::fprintf(stderr, "cubewar: build the content (./play does) or give the folder with --data DIR\n");
    return 1;
  }
  // A map to enter must be one the game has: its folder is in the data folder.
  std::error_code noError;
  if (!game.enterMap.empty() && (!IsBuiltInMap(game.enterMap) ||
                                 !std::filesystem::is_directory(data / "GameMaps" / game.enterMap, noError)))
    return Fail("--map: there is no built-in map named \"" + game.enterMap + "\"");
  std::vector<InputScript::Entry> script;
  if (scriptFile) {
    const auto bytes = engine::FileBytes::Read(*scriptFile, 1 << 20);
    if (!bytes) return Fail("cannot read the input script " + *scriptFile);
    std::string error;
    const auto parsed = InputScript::Parse(std::string(bytes->begin(), bytes->end()), error);
    if (!parsed) return Fail("input script " + *scriptFile + ", " + error);
    script = *parsed;
  }

  engine::Application application(options);
  if (application.drawsOffscreen()) {
    if (options.screenshot) {
      std::printf("cubewar: drawing off screen; the last frame goes to %s\n",
                  options.screenshot->string().c_str());
    } else {
      std::printf("cubewar: drawing off screen (no display); --screenshot FILE --frames N saves a frame\n");
    }
    std::fflush(stdout);
  }
  game.dataDir = data.string();
  GameStartup::Install(game);
  if (!script.empty()) {
    engine::SceneObject* driver = engine::SceneObject::Create("InputScript");
    engine::SceneObject::DontDestroyOnLoad(driver);
    driver->AddComponent<InputScript>()->SetEntries(std::move(script));
  }
  const int status = application.Run();
  // Where the walk of an input script ended, for whoever drives the game from a script.
  if (!game.enterMap.empty() && PlayersManager::localPlayer != nullptr) {
    const glm::vec3 at = PlayersManager::localPlayer->position();
    std::printf("cubewar: the local player ended at %.3f %.3f %.3f\n", at.x, at.y, at.z);
  }
  return status;
}
