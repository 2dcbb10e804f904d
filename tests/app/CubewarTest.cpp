/*
 * Runs the built game as a child process and judges it from outside, by its exit status, its
 * merged output and the screenshots it writes. Apart from the signal test, the tests go through
 * RunGame, which blocks until the game exits, so their arguments have to make the game stop by
 * itself, through a frame count, a refusal or the help text. The signal test starts its own child
 * because it needs the game's process id. The runs share one user folder under VE_BINARY_DIR, and
 * scripts and pictures go to that directory under fixed names.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/storage/FileBytes.h"

namespace {

struct RunResult {
  // Stays -1 when the pipe could not be opened or the command did not exit normally. A real exit
  // status is 0 to 255, so the two cannot be confused.
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game with the arguments (already quoted for the shell) and the test's data and user folders.
RunResult RunGame(const std::string& arguments, const std::string& dataDir = VE_TEST_DATA_DIR) {
  // The assignments in front of the command set the variables for this one run only. Paths sit in
  // single quotes so that spaces survive the shell, while `arguments` is pasted as it is, for the
  // shell to split into words.
  const std::string command = "VE_DATA_DIR='" + dataDir + "' VE_USER_DIR='" + std::string(VE_BINARY_DIR) +
                              "/test-user' '" + CUBEWAR_BINARY + "' " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  // The pipe is drained to its end before pclose: a game that fills an unread pipe would block,
  // and the wait for it would never return.
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // popen puts a shell in between, so a game killed by a signal can arrive as -1 or as the shell's
  // own 128 + signal, 139 for a segmentation fault on Linux.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

// Wrong arguments are refused before anything starts, with a line that says what is wrong.
TEST(Cubewar, RefusesWrongArguments) {
  // `says` needs to be only a part of the output, so a case can leave out the wording around it.
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--frames abc", "--frames needs a whole number"},
      {"--frames 0", "--frames needs a whole number"},
      {"--frames 12x", "--frames needs a whole number"},
      {"--frames", "--frames needs a value"},
      {"--screenshot", "--screenshot needs a value"},
      {"--screenshot shot.bmp", "writes .png, .jpg or .jpeg"},
      {"--size 10", "--size needs WIDTHxHEIGHT"},
      {"--map", "--map needs a value"},
      {"--bogus", "unknown option --bogus"},
      {"--map Atlantis", "no built-in map named \"Atlantis\""},
      {"--map ../Lobby", "no built-in map named"},
      {"--input-script /nonexistent/script.txt", "cannot read the input script"},
      // The headless test client's options.
      {"--create A --join B", "exactly one of --create NAME and --join NAME"},
      {"--start-with 4", "exactly one of --create NAME and --join NAME"},
      {"--create A --mode deathmatch", "--mode is team, flag or knife"},
      {"--create A --room-map Atlantis", "--room-map: there is no built-in map"},
      {"--create A --capacity 0", "--capacity needs a whole number"},
      {"--rooms localhost", "--rooms needs HOST:PORT"},
      {"--rooms :5055", "--rooms needs HOST:PORT"},
      {"--rooms 127.0.0.1:70000", "--rooms needs HOST:PORT"},
      {"--accounts ftp://127.0.0.1", "--accounts needs an http:// or https:// address"},
      {"--time-scale 9", "--time-scale needs a number from 0.25 to 4"},
      {"--time-scale nan", "--time-scale needs a number from 0.25 to 4"},
      {"--client-timeout 0", "--client-timeout needs seconds"},
      {"--join A --bot /nonexistent/bot.txt", "cannot read the bot script"},
      {"--bot /nonexistent/bot.txt", "--bot needs --create or --join"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult result = RunGame(c.arguments);
    // Refused arguments end with 2, a data folder that cannot be used with 1 (see the next test),
    // so a mix-up of the two paths shows here.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("loaded scene"), std::string::npos) << "nothing started";
  }
}

// Covers both a folder that does not exist and one that exists with nothing in it.
TEST(Cubewar, AMissingOrWrongDataFolderIsReportedFirst) {
  const std::filesystem::path empty = std::filesystem::path(VE_BINARY_DIR) / "test-empty-data";
  std::filesystem::create_directories(empty);
  for (const std::string& dir : {std::string("/nonexistent/cubewar-data"), empty.string()}) {
    SCOPED_TRACE(dir);
    const RunResult result = RunGame("--frames 2", dir);
    EXPECT_EQ(result.status, 1);
    // rfind with position 0 can match only at the very start, so this means "begins with":
    // anything printed before the complaint fails it.
    EXPECT_EQ(result.output.rfind("cubewar: the data folder " + dir, 0), 0u)
        << "the first line: " << result.output;
  }
  // --data names the folder too.
  const RunResult given = RunGame("--data /nonexistent/other --frames 2");
  // RunGame still passes the good folder in VE_DATA_DIR here, so the failure also shows that
  // --data wins over the environment.
  EXPECT_EQ(given.status, 1);
  EXPECT_NE(given.output.find("/nonexistent/other does not exist"), std::string::npos) << given.output;
}

TEST(Cubewar, OffScreenItSaysSoOnceAndWritesTheScreenshotKind) {
  const std::filesystem::path dir(VE_BINARY_DIR);
  for (const char* name : {"cubewar-shot.png", "cubewar-shot.jpg"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path file = dir / name;
    // A picture left by an earlier run would otherwise satisfy the checks below even if this run
    // wrote nothing.
    std::filesystem::remove(file);
    const RunResult result = RunGame("--offscreen --frames 3 --screenshot '" + file.string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;
    const size_t said = result.output.find("drawing off screen");
    EXPECT_NE(said, std::string::npos) << result.output;
    // The search resumes one character after the first hit. If there was no hit, npos + 1 wraps to
    // 0 and the whole output is searched again, which finds nothing, so only the check above
    // fails.
    EXPECT_EQ(result.output.find("drawing off screen", said + 1), std::string::npos) << "once";
    EXPECT_NE(result.output.find(file.string()), std::string::npos) << "where the frame goes";
    EXPECT_EQ(result.output.find("ALSA lib"), std::string::npos) << "no sound library probe noise";
    const auto bytes = engine::FileBytes::Read(file, 64 << 20);
    ASSERT_TRUE(bytes && bytes->size() > 4);
    // The kind is read from the leading bytes, FF D8 for JPEG and 89 'P' for PNG, so PNG data
    // under a .jpg name fails. The size check above makes both indices valid.
    const bool jpeg = (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
    const bool png = (*bytes)[0] == 0x89 && (*bytes)[1] == 'P';
    EXPECT_TRUE(std::string(name).ends_with(".jpg") ? jpeg : png);
  }
}

// The map option enters the map as the local player: the frame shows the map, not the lobby.
TEST(Cubewar, EntersABuiltInMapFromTheCommandLine) {
  const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / "cubewar-map-dust.png";
  std::filesystem::remove(file);
  const RunResult result =
      RunGame("--offscreen --map Dust --frames 240 --screenshot '" + file.string() + "'");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Entered the map Dust as the local player."), std::string::npos)
      << result.output;
  ASSERT_TRUE(std::filesystem::exists(file));
}

TEST(Cubewar, HelpListsTheOptions) {
  const RunResult result = RunGame("--help");
  EXPECT_EQ(result.status, 0);
  for (const char* option :
       {"--map NAME", "--input-script FILE", "--frames N", "--screenshot FILE", "--data DIR"})
    EXPECT_NE(result.output.find(option), std::string::npos) << option;
}

namespace {

// The three numbers after `label` in the output, or none.
std::optional<glm::vec3> PositionAfter(const std::string& output, const std::string& label) {
  // Takes the first occurrence, matching case. Fewer than three readable numbers after it give
  // none, so a half-filled vector is never returned.
  const size_t at = output.find(label);
  if (at == std::string::npos) return std::nullopt;
  glm::vec3 p;
  if (std::sscanf(output.c_str() + at + label.size(), "%f %f %f", &p.x, &p.y, &p.z) != 3) return std::nullopt;
  return p;
}

}  // namespace

// The real local player at the map's spawn, walked forward by a script for a few seconds.
TEST(Cubewar, AScriptedWalkMovesTheLocalPlayerFromTheSpawn) {
  const std::filesystem::path script = std::filesystem::path(VE_BINARY_DIR) / "cubewar-walk.txt";
  const std::string text = "# forward from the start\n0 Vertical 1\n";
  ASSERT_TRUE(engine::FileBytes::Write(
      script, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  const RunResult result =
      RunGame("--offscreen --map Temple --frames 300 --input-script '" + script.string() + "'");
  ASSERT_EQ(result.status, 0) << result.output;
  const auto start = PositionAfter(result.output, "The local player starts at ");
  // The two labels differ in case, "The" for the start and "the" for the end, and have to match
  // the game's output exactly.
  const auto end = PositionAfter(result.output, "the local player ended at ");
  ASSERT_TRUE(start && end) << result.output;
  // Temple's first team starts facing +z on open ground.
  EXPECT_GT(end->z - start->z, 3.0f) << result.output;
  // Walking straight along +z should leave x nearly alone: from x = 10 the end may lie between 9.5
  // and 10.5. Height gets more room, 1.1 either way.
  EXPECT_NEAR(end->x, start->x, 0.5f);
  EXPECT_NEAR(end->y, start->y, 1.1f) << "on the ground, not fallen through it";
}

// The three views of the real local player at Temple's spawn, as the executable draws them.
TEST(Cubewar, DrawsTheLocalPlayersThreeViews) {
  // Filled in the order of the views: 0 is first person, 1 from behind, 2 from the front. A failed
  // ASSERT leaves the test, so the comparisons below find all three entries.
  std::vector<engine::Color32> centres;
  for (const char* view : {"first", "back", "front"}) {
    SCOPED_TRACE(view);
    const std::filesystem::path file =
        std::filesystem::path(VE_BINARY_DIR) / ("cubewar-temple-" + std::string(view) + ".png");
    std::filesystem::remove(file);
    const RunResult result = RunGame("--offscreen --map Temple --view " + std::string(view) +
                                     " --frames 200 --size 640x360 --screenshot '" + file.string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;
    auto picture = engine::Texture2D::Load(file);
    ASSERT_TRUE(picture);
    centres.push_back(picture->GetPixel(picture->width() / 2, picture->height() / 2));
  }
  // From behind and in front the avatar stands in the middle, where the first person sees the ground.
  auto differs = [](engine::Color32 a, engine::Color32 b) {
    // Sums the differences of the three colour channels and ignores alpha. Ten steps in each
    // channel make 30 and still count as the same; 31 counts as different.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
  };
  EXPECT_TRUE(differs(centres[0], centres[1]));
  EXPECT_TRUE(differs(centres[0], centres[2]));
}

// Ctrl+C (and a kill) end the game with 128 + the signal, as a shell reports it.
TEST(Cubewar, AnInterruptEndsTheGameWith128PlusTheSignal) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // Forked directly rather than through RunGame, so that `pid` is the game itself and the signal
    // does not go to a shell.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Set after the fork, so the test process keeps its own environment.
      setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
      setenv("VE_USER_DIR", (std::string(VE_BINARY_DIR) + "/test-user").c_str(), 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      // No frame count is given, so the game runs on until the signal comes. execl returns only on
      // failure; _exit then ends the child at once, without running the test program's exit
      // handlers or further tests in a second process.
      execl(CUBEWAR_BINARY, CUBEWAR_BINARY, "--offscreen", "--silent", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));  // well into the frame loop
    ASSERT_EQ(kill(pid, signal), 0);
    int status = 0;
    // Waits without a time limit, and also reaps the child so that no zombie stays behind for the
    // next round.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of returning";
    // 130 for SIGINT (2) and 143 for SIGTERM (15). A child that could not start the game would
    // show 127 here.
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
  }
}
