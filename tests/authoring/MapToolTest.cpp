// The map tool as a map author runs it: refusals with their exit codes and messages, and nothing
// written into the data folder when it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authoring/anvil/RegionWriter.h"
#include "tests/TempDir.h"
#include "tests/authoring/anvil/AnvilFixture.h"

namespace {

struct ToolRun {
  // Stays -1 when no pipe can be made, a value no exit status can take.
  int code = -1;
  std::string output;  // stdout and stderr together
};

// Runs the tool with arguments, in the given folder, with VE_DATA_DIR unset.
ToolRun Tool(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Both streams go into one pipe, so a message is found whichever of them the tool prints it
    // to.
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    // Changes the folder of the child alone, so relative script names resolve there and the test
    // process stays where it is. _exit skips the exit handlers and buffered output inherited from
    // the parent, and 127 differs from the codes the tests expect.
    if (chdir(folder.c_str()) != 0) _exit(127);
    unsetenv("VE_DATA_DIR");
    // execv wants the program's name first and a null pointer last. The pointers refer to the
    // caller's strings, which live until the call.
    std::vector<char*> argv{const_cast<char*>(MAPMAKER_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MAPMAKER_BINARY, argv.data());
    _exit(127);
  }
  // The read loop ends when no writer is left; with this end still open in the parent it would
  // wait forever.
  close(pipeEnds[1]);
  ToolRun run;
  char buffer[4096];
  // Drains the pipe before waiting for the child: a child that fills the pipe blocks until someone
  // reads, and waitpid first would then never return.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal is reported as a shell does, so signal 9 gives 137 and cannot pass for an
  // ordinary refusal.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // tool starts.
  std::ofstream(file, std::ios::binary) << text;
}

class MapToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holds nothing but the links to the block art, so a GameMaps folder found here later was made
    // by the test or the tool.
    std::filesystem::create_directory(data);
    for (const char* folder : {"BlockAtlas", "BlockIcons"})
      std::filesystem::create_directory_symlink(std::filesystem::path(VE_TEST_DATA_DIR) / folder,
                                                data / folder);
  }
  TempDir dir;
  // Declared after dir because its initialiser uses it, and members are initialised in order of
  // declaration.
  const std::filesystem::path data = dir.path() / "data";
};

}  // namespace

TEST_F(MapToolTest, RefusalsExitNonZeroWithTheirMessageAndWriteNothing) {
  const std::string good = "map Plot 0 0 0 15 15 15\nfill 0 0 0 15 0 15 stone\nspawn 5 1 5\n";
  Write(dir.path() / "good.map", good);
  Write(dir.path() / "unknown.map",
        "map Plot 0 0 0 15 15 15\nfill 0 0 0 15 0 15 stone\nset 1 1 1 unobtainium\nspawn 5 1 5\n");
  Write(dir.path() / "nospawn.map", "map Plot 0 0 0 15 15 15\nfill 0 0 0 15 0 15 stone\n");
  Write(dir.path() / "lobby.map", "map Lobby 0 0 0 15 15 15\nfill 0 0 0 15 0 15 stone\nspawn 5 1 5\n");
  Write(dir.path() / "noworld.map", "map Plot 0 0 0 15 15 15\nimport anvil nowhere\nspawn 5 1 5\n");
  std::filesystem::create_directory(dir.path() / "empty");
  const std::string dataArg = data.string();
  // Code 2 stands for a command line that cannot be understood, code 1 for a script or data folder
  // that is refused. The cases with an empty last field name no path to check.
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    int code;
    std::string message;
    std::filesystem::path untouched;  // must not exist afterwards
  } cases[] = {
      {"--data without a value", {"good.map", "--data"}, 2, "--data needs a value", {}},
      {"--data followed by an option", {"--data", "--no-icon", "good.map"}, 2, "--data needs a value", {}},
      {"a data folder that does not exist",
       {"--data", (dir.path() / "missing").string(), "good.map"},
       1,
       "does not exist",
       dir.path() / "missing"},
      {"a data folder without the block art",
       {"--data", (dir.path() / "empty").string(), "good.map"},
       1,
       "has no BlockAtlas/BlocksAtlas.json",
       dir.path() / "empty/GameMaps"},
      {"an unknown block name",
       {"--data", dataArg, "unknown.map"},
       1,
       "unknown.map: line 3: no block type named 'unobtainium'",
       data / "GameMaps/Plot"},
      {"no spawn", {"--data", dataArg, "nospawn.map"}, 1, "the map has no spawn", data / "GameMaps/Plot"},
      {"a built-in map's name",
       {"--data", dataArg, "lobby.map"},
       1,
       "'Lobby' is a built-in map; its folder is replaced only when asked to (--replace-built-in)",
       data / "GameMaps/Lobby"},
      {"an import folder that is not there",
       {"--data", dataArg, "noworld.map"},
       1,
       "noworld.map: line 2: './nowhere' is not a folder",
       data / "GameMaps/Plot"},
      {"an unknown option",
       {"--data", dataArg, "--frobnicate", "good.map"},
       2,
       "unknown option --frobnicate",
       data / "GameMaps/Plot"},
  };
  // These runs come before the successful builds below, which create the very Plot and Lobby
  // folders whose absence is checked here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = Tool(c.arguments, dir.path());
    EXPECT_EQ(run.code, c.code) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    if (!c.untouched.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.untouched));
    }
  }

  // The same scripts are built when nothing is wrong, and the flag lets a built-in map be replaced.
  const ToolRun built =
      Tool({"--data", dataArg, "--no-icon", "good.map", "lobby.map", "--replace-built-in"}, dir.path());
  // One run builds both scripts, and the flag takes effect although it follows them.
  EXPECT_EQ(built.code, 0) << built.output;
  EXPECT_TRUE(std::filesystem::exists(data / "GameMaps/Plot/Assets.assetbundle"));
  EXPECT_TRUE(std::filesystem::exists(data / "GameMaps/Lobby/Assets.assetbundle"));
  // Unchanged and untouched: skipped when asked; a changed container is rebuilt.
  const ToolRun again = Tool({"--data", dataArg, "--no-icon", "--unless-current", "good.map"}, dir.path());
  EXPECT_EQ(again.code, 0);
  // Exit code 0 is the same for a skipped and a built map; the missing map line is what shows the
  // skip.
  EXPECT_EQ(again.output.find("map \"Plot\""), std::string::npos) << again.output;
  // The script stays the same, so the altered container alone must cause the rebuild.
  Write(data / "GameMaps/Plot/Assets.assetbundle", "written by hand");
  const ToolRun rebuilt = Tool({"--data", dataArg, "--no-icon", "--unless-current", "good.map"}, dir.path());
  EXPECT_EQ(rebuilt.code, 0);
  EXPECT_NE(rebuilt.output.find("map \"Plot\""), std::string::npos) << rebuilt.output;
}

TEST_F(MapToolTest, ImportsAWorldFolderAndPrintsTheSummary) {
  // One layer of 16 * 16 = 256 stone cells at y = 0. The cell of id 26 above it becomes air, so
  // the summary still counts 256 cells of one type.
  SectionCells section{.y = 0};
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z) section.Set(x, 0, z, 1, 0, 0, 0);
  section.Set(3, 1, 3, 26, 0, 0, 15);  // an id without an import rule
  RegionWriter writer;
  writer.SetColumn(0, 0, Column({section}, std::vector<int32_t>(256, 1)));
  // Lies inside the script's bounds, x 0 to 31, and must be counted as skipped without failing the
  // run.
  writer.SetRawColumn(1, 0, 7, {1, 2, 3});  // unknown compression
  const std::vector<uint8_t> bytes = writer.Build();
  std::filesystem::create_directories(dir.path() / "world/region");
  std::ofstream(dir.path() / "world/region/r.0.0.mca", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The import path is taken from the script's folder, maps/; from the folder the tool runs in, it
  // would lead out of the temporary folder.
  Write(dir.path() / "maps/plot.map", "map Plot 0 0 0 31 15 15\nimport anvil ../world/region\nspawn 5 2 5\n");

  const ToolRun run = Tool({"--data", data.string(), "--no-icon", "maps/plot.map"}, dir.path());
  EXPECT_EQ(run.code, 0) << run.output;
  for (const char* line : {"1 region files, 1 columns read, 1 skipped", "skipped 1: unknown compression",
                           "256 cells of 1 block types:", "256 stone (1)",
                           "ids without an import rule, left as air: 26 (1 cells)", "entities: none",
                           "import 100%", "map \"Plot\""})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;

  const ToolRun help = Tool({"--help"}, dir.path());
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("import anvil saves/MyWorld/region"), std::string::npos) << help.output;
}
