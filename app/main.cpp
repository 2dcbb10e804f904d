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
#include "game/MatchClient.h"
#include "network/NetworksManager.h"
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
  // Creates the whole list again on each call, which is fine for a start-up check; names must
  // match exactly, case included.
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
      "  --headless            no window, the null graphics device and no sound\n"
      "  --profile DIR         the per-user data folder: profile, settings, credentials (default\n"
      "                        $VE_USER_DIR, else ~/.local/share/cubewar)\n"
      "  --rooms HOST:PORT     the rooms service's region directory (default 127.0.0.1:5055)\n"
      "  --accounts URL        the account server (default http://127.0.0.1:8750)\n"
      "  --help                this text\n"
      "\n"
      "Test tool: a headless player for multi-process match tests (with --headless; --create or --join):\n"
      "  --create NAME         create the room NAME, with --mode team|flag|knife (team), --room-map MAP\n"
      "                        (SandStorm), --capacity N (8) and --round-time MINUTES (15)\n"
      "  --join NAME           join the room NAME once the lobby lists it\n"
      "  --nick NAME           the player's nickname\n"
      "  --start-with N        as master, start the countdown once N players are in the room\n"
      "  --bot FILE            the scripted player, one action a line: walk X Y Z|home|enemy-base|centre,\n"
      "                        aim [S], fire S, hunt S, weapon SLOT, flag, wait S, loop\n"
      "  --time-scale X        game seconds per real second (0.25 to 4; the same on every process)\n"
      "  --forger              also send forged hits, master calls and far-future actions\n"
      "  --client-timeout S    give up after S real seconds (default 300)\n"
      "  The client ends after the match with one line \"cubewar-result {json}\": its identify, team,\n"
      "  whether it was master, the winner it saw, its kills and deaths, the team kill counts, the last\n"
      "  round snapshot of the master it applied; status 0, or 3 with \"error\" set.");
}

// Returns the status for a wrong command line, so that main can print and leave in one statement:
// return Fail(...).
int Fail(const std::string& message) {
  std::fprintf(stderr, "cubewar: %s\n", message.c_str());
  return 2;
}

// Accepts the text only if the whole of it is a number within low..high, both included. errno is
// cleared first because strtod sets it on overflow but does not reset it. "2x" fails because end
// stops at the x, and "" because end has not moved. The range test is written negated so that
// "nan", which strtod reads, fails too: every comparison with NaN is false.
std::optional<double> ParseNumber(const char* text, double low, double high) {
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != 0 || !(value >= low && value <= high)) return std::nullopt;
  return value;
}

// Whole decimal numbers from 1 to INT_MAX. The value is read as a long and compared before the
// cast, so that a number too large for an int is refused instead of wrapped. "1.5" fails at the
// point and "0" at the lower bound.
std::optional<int> ParsePositive(const char* text) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != 0 || value < 1 || value > INT_MAX) return std::nullopt;
  return int(value);
}

// What a usable data folder holds; the first thing missing, or empty.
std::string MissingData(const std::filesystem::path& dir) {
  // Three kinds of result: "" when the folder itself does not exist, "-" when everything needed is
  // there, else the first missing entry. The error_code overloads make a failing look-up count as
  // missing instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return "";
  for (const char* needed : {"UI/Atlas.png", "Sounds/Items.txt", "GameMaps/Lobby", "GameMaps/Hall"})
    if (!std::filesystem::exists(dir / needed, error)) return needed;
  return "-";
}

}  // namespace

// Works in three phases: read the options, check everything they refer to, then build the
// application and run it. Wrong options end with status 2 and an unusable data folder with 1, both
// before the engine is constructed; after that the status comes from the run or from the test
// client.
int main(int argc, char** argv) {
  engine::Application::Options options;
  GameStartup::Options game;
  std::optional<std::string> scriptFile;
  std::optional<std::string> botFile;
  MatchClient::Options client;
  // Set by the options that concern the test client; it decides whether the client is checked and
  // installed further down.
  bool clientAsked = false;
  // Tells an explicit --frames from the default count, which --screenshot replaces with 1.
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves i onto it, so the loop's own ++i then lands on the next
    // option. With "--frames 30 --silent" it returns "30" and the loop goes on at "--silent". It
    // must be called once per option, and it returns null at the end of the list. A value that
    // looks like an option is still taken as the value.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--offscreen") {
      options.offscreen = true;
    } else if (arg == "--silent") {
      options.silent = true;
    } else if (arg == "--headless") {
      options.headless = true;
      options.silent = true;
    } else if (arg == "--forger") {
      client.forger = true;
      clientAsked = true;
    } else if (arg == "--profile" || arg == "--rooms" || arg == "--accounts" || arg == "--create" ||
               arg == "--join" || arg == "--mode" || arg == "--room-map" || arg == "--capacity" ||
               arg == "--round-time" || arg == "--nick" || arg == "--start-with" || arg == "--bot" ||
               arg == "--time-scale" || arg == "--client-timeout") {
      const char* text = value();
      if (text == nullptr) return Fail(arg + " needs a value (see --help)");
      const std::string v = text;
      // Everything but the folders, the servers, the clock and the script asks for the test client.
      if (arg != "--profile" && arg != "--rooms" && arg != "--accounts" && arg != "--time-scale" &&
          arg != "--bot")
        clientAsked = true;
      if (arg == "--profile") {
        // The last argument, 1, overwrites a value inherited from the environment, so the command
        // line wins.
        setenv("VE_USER_DIR", text, 1);
      } else if (arg == "--rooms") {
        const size_t colon = v.rfind(':');
        const std::optional<int> port =
            colon == std::string::npos ? std::nullopt : ParsePositive(v.c_str() + colon + 1);
        // A missing colon leaves port empty, and a colon at index 0 means there is no host. The
        // upper bound keeps the casts to uint16_t below from cutting the number.
        if (colon == 0 || !port || *port > 65535) return Fail("--rooms needs HOST:PORT, not \"" + v + "\"");
        NetworksManager::settings.directoryHost = v.substr(0, colon);
        NetworksManager::settings.directoryTcpPort = uint16_t(*port);
        NetworksManager::settings.directoryUdpPort = uint16_t(*port);
      } else if (arg == "--accounts") {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It is case-sensitive.
        if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
          return Fail("--accounts needs an http:// or https:// address, not \"" + v + "\"");
        setenv("VE_ACCOUNTS_URL", text, 1);
      } else if (arg == "--create" || arg == "--join" || arg == "--nick") {
        // The size counts bytes, so a name with multi-byte characters reaches the limit with fewer
        // than 64 letters.
        if (v.empty() || v.size() > 64) return Fail(arg + " needs a name of 1 to 64 characters");
        (arg == "--create" ? client.createRoom : arg == "--join" ? client.joinRoom : client.nickName) = v;
        clientAsked = true;
      } else if (arg == "--mode") {
        if (v == "team")
          client.mode = GameMode::Team;
        else if (v == "flag")
          client.mode = GameMode::Flag;
        else if (v == "knife")
          client.mode = GameMode::Knife;
        else
          return Fail("--mode is team, flag or knife, not \"" + v + "\"");
      } else if (arg == "--room-map") {
        // Stored unchecked here; the name is looked up after the loop, and only when a room is to
        // be created.
        client.map = v;
      } else if (arg == "--capacity" || arg == "--round-time" || arg == "--start-with") {
        const std::optional<int> n = ParsePositive(text);
        if (!n) return Fail(arg + " needs a whole number of at least 1, not \"" + v + "\"");
        (arg == "--capacity"     ? client.capacity
         : arg == "--round-time" ? client.roundTime
                                 : client.startWith) = *n;
      } else if (arg == "--bot") {
        botFile = v;
      } else if (arg == "--time-scale") {
        const std::optional<double> scale = ParseNumber(text, 0.25, 4.0);
        if (!scale) return Fail("--time-scale needs a number from 0.25 to 4, not \"" + v + "\"");
        options.timeScale = float(*scale);
      } else {
        // The last branch stands for --client-timeout, the one name of the outer list not tested
        // above. An option added to that list needs its own branch before this one, or its value
        // would be read as a timeout.
        const std::optional<double> seconds = ParseNumber(text, 1.0, 86400.0);
        if (!seconds) return Fail("--client-timeout needs seconds from 1 to 86400, not \"" + v + "\"");
        client.timeout = *seconds;
      }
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
        // Lower case lets ".PNG" pass as well. The cast to unsigned char is required: tolower is
        // undefined for negative values, which a plain char can hold.
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".png" && extension != ".jpg" && extension != ".jpeg")
          return Fail("--screenshot writes .png, .jpg or .jpeg files, not \"" + std::string(text) + "\"");
        options.screenshot = text;
      } else if (arg == "--size") {
        int width = 0, height = 0;
        char tail = 0;
        // The extra %c detects trailing text: "800x600" fills two fields and passes, "800x600px"
        // fills three and "800" only one, so both are refused. The bounds are tested after the
        // count, when both numbers are known to have been read.
        if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2 || width < 1 || height < 1 ||
            width > 16384 || height > 16384)
          return Fail("--size needs WIDTHxHEIGHT in pixels, not \"" + std::string(text) + "\"");
        options.width = width;
        options.height = height;
      } else if (arg == "--data") {
        // Has to happen before Paths::DataDir() is asked for below; the folder is therefore looked
        // up after the loop, wherever --data stands among the options.
        setenv("VE_DATA_DIR", text, 1);
      } else if (arg == "--map") {
        game.enterMap = text;
      } else if (arg == "--view") {
        const std::string view = text;
        if (view != "first" && view != "back" && view != "front")
          return Fail("--view is first, back or front, not \"" + view + "\"");
        game.view = view;
      } else {
        // Only the path is kept here; the file is read and parsed once the data folder and the map
        // name have been checked.
        scriptFile = text;
      }
    } else {
      // The status that Fail returns is dropped so that the help can follow the message; the same
      // 2 is returned below.
      Fail("unknown option " + arg);
      PrintHelp();
      return 2;
    }
  }
  if (options.screenshot && !framesGiven) options.frames = 1;

  // The data folder first: without it there is nothing to show but sky.
  const std::filesystem::path data = engine::Paths::DataDir();
  if (const std::string missing = MissingData(data); missing != "-") {
    // The first format has a single %s and is used when the folder does not exist; the second
    // argument is then left over, which printf allows.
    std::fprintf(stderr,
                 missing.empty() ? "cubewar: the data folder %s does not exist\n"
                                 : "cubewar: the data folder %s is not the game's: it has no %s\n",
                 data.string().c_str(), missing.c_str());
    std::fprintf(stderr, "cubewar: build the content (./play does) or give the folder with --data DIR\n");
    return 1;
  }
  // A map to enter must be one the game has: its folder is in the data folder.
  std::error_code noError;
  // The name is tested first, so the folder is looked up only for a map of the registry. The
  // error_code overload makes a failed look-up read as "no such folder".
  if (!game.enterMap.empty() && (!IsBuiltInMap(game.enterMap) ||
                                 !std::filesystem::is_directory(data / "GameMaps" / game.enterMap, noError)))
    return Fail("--map: there is no built-in map named \"" + game.enterMap + "\"");
  std::vector<InputScript::Entry> script;
  if (scriptFile) {
    const auto bytes = engine::FileBytes::Read(*scriptFile, 1 << 20);
    if (!bytes) return Fail("cannot read the input script " + *scriptFile);
    std::string error;
    // Parsed before the engine starts, so that a mistake in the script ends the program with a
    // message and status 2 instead of showing up in mid-run.
    const auto parsed = InputScript::Parse(std::string(bytes->begin(), bytes->end()), error);
    if (!parsed) return Fail("input script " + *scriptFile + ", " + error);
    script = *parsed;
  }

  // The two empty() results are equal when both names are missing and when both are given, and
  // both cases are errors; they differ when exactly one is given.
  if (clientAsked && client.createRoom.empty() == client.joinRoom.empty())
    return Fail("the test client needs exactly one of --create NAME and --join NAME");
  // A joining client skips this test, as it does not choose the map.
  if (!client.createRoom.empty() && !IsBuiltInMap(client.map))
    return Fail("--room-map: there is no built-in map named \"" + client.map + "\"");
  if (botFile) {
    // --bot does not set clientAsked by itself, so a bot script without a client is refused here
    // instead of being ignored.
    if (!clientAsked) return Fail("--bot needs --create or --join");
    const auto bytes = engine::FileBytes::Read(*botFile, 1 << 20);
    if (!bytes) return Fail("cannot read the bot script " + *botFile);
    std::string error;
    const auto parsed = BotScript::Parse(std::string(bytes->begin(), bytes->end()), error);
    if (!parsed) return Fail("bot script " + *botFile + ", " + error);
    client.script = *parsed;
  }

  // Constructed after the last check that can refuse the command line. It must outlive the
  // client's callback below, which holds a reference to it.
  engine::Application application(options);
  if (application.drawsOffscreen() && !options.headless) {
    if (options.screenshot) {
      std::printf("cubewar: drawing off screen; the last frame goes to %s\n",
                  options.screenshot->string().c_str());
    } else {
      std::printf("cubewar: drawing off screen (no display); --screenshot FILE --frames N saves a frame\n");
    }
    // Flushed because stdout is buffered when it goes to a pipe or a file, and the note would
    // otherwise appear only later.
    std::fflush(stdout);
  }
  // The options must be complete before Install receives them.
  game.dataDir = data.string();
  GameStartup::Install(game);
  if (!script.empty()) {
    engine::SceneObject* driver = engine::SceneObject::Create("InputScript");
    engine::SceneObject::DontDestroyOnLoad(driver);
    driver->AddComponent<InputScript>()->SetEntries(std::move(script));
  }
  // -1 means that the client has not reported yet. The callback stores the client's status and
  // then asks the application to stop, which lets Run return.
  int clientStatus = -1;
  if (clientAsked)
    MatchClient::Install(client, [&application, &clientStatus](int status) {
      clientStatus = status;
      application.Quit();
    });
  int status = application.Run();
  // Still negative after the run, so the application ended without the client's report; the client
  // is told the reason here.
  if (clientAsked && clientStatus < 0)
    MatchClient::OnProcessEnd("ended with status " + std::to_string(status));
  // A failure of the run itself takes precedence. If Run gives 0 and the client reported 3, the
  // process ends with 3; if Run gives 1, it stays 1.
  if (status == 0 && clientStatus > 0) status = clientStatus;
  // Where the walk of an input script ended, for whoever drives the game from a script.
  if (!game.enterMap.empty() && PlayersManager::localPlayer != nullptr) {
    // The null test above is needed because the run may stop before a local player exists.
    const glm::vec3 at = PlayersManager::localPlayer->position();
    std::printf("cubewar: the local player ended at %.3f %.3f %.3f\n", at.x, at.y, at.z);
  }
  return status;
}
