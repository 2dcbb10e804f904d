// cubewar-mapmaker: builds maps from map scripts into the data folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/MapMaker.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Paths.h"
#include "frame/ObjectsPool.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/RendererInstance.h"

namespace {

void PrintHelp() {
  std::puts(
      "usage: cubewar-mapmaker [options] SCRIPT...\n"
      "Builds each map script into GameMaps/{name}/Assets.assetbundle and Icon.jpg under the data folder:\n"
      "cells, sun and glow light, chunk meshes with per-vertex light; then reads the map back to check it.\n"
      "  --data DIR          the data folder (default: $VE_DATA_DIR, else the build's); it must hold the\n"
      "                      block art (BlockAtlas/), which the content build makes\n"
      "  --replace-built-in  allow replacing a built-in map (Lobby, Hall, SandStorm, Dust, Silo, Temple,\n"
      "                      Mirage); without it such a script is refused\n"
      "  --unless-current    skip a script whose map was built from it and is untouched since\n"
      "  --no-icon           do not render Icon.jpg\n"
      "  --no-verify         do not read the written map back\n"
      "  --quiet             print only errors and the summary\n"
      "  --list-blocks       print the block names scripts may use, with their ids\n"
      "The script language is described in authoring/script/MapScript.h.\n"
      "\n"
      "Importing an Anvil world: a script's 'import anvil FOLDER' reads the region files r.X.Z.mca of\n"
      "FOLDER (relative to the script) over the map's bounds, then the script may edit the result:\n"
      "  map Castle -64 40 -64 63 120 63\n"
      "  import anvil saves/MyWorld/region\n"
      "  clear -10 60 -10 10 70 10\n"
      "  spawn 0 61 0\n"
      "  $ cubewar-mapmaker --data build/test/data castle.map\n"
      "Progress goes to the terminal, then a summary: columns read and skipped (with the reason), cells\n"
      "per block type, entities by kind, and the source ids without an import rule that became air.");
}

}  // namespace

// Handles the options, reads the scripts, and starts the engine only if something is left to
// build. The status is 2 for a wrong command line, 1 when the data folder is refused or a script
// fails, and 0 otherwise.
int main(int argc, char** argv) {
  MapMaker::Options options;
  bool quiet = false;
  bool listBlocks = false;
  bool unlessCurrent = false;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--data") {
      // An empty value or one starting with "--" is refused, so that "--data --quiet" reports the
      // missing folder instead of taking "--quiet" as its name.
      if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string_view(argv[i + 1]).starts_with("--")) {
        std::fprintf(stderr, "cubewar-mapmaker: --data needs a value (the data folder)\n");
        return 2;
      }
      setenv("VE_DATA_DIR", argv[++i], 1);  // the map reader used by the check reads from there too
    } else if (arg == "--replace-built-in") {
      options.replaceBuiltIn = true;
    } else if (arg == "--unless-current") {
      unlessCurrent = true;
    } else if (arg == "--no-icon") {
      options.icon = false;
    } else if (arg == "--no-verify") {
      options.verify = false;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--list-blocks") {
      listBlocks = true;
    } else if (!arg.empty() && arg[0] == '-') {
      // This also catches a lone "-", so standard input cannot be named as a script.
      std::fprintf(stderr, "cubewar-mapmaker: unknown option %s\n", arg.c_str());
      return 2;
    } else {
      scripts.push_back(arg);
    }
  }
  // Needs just the registered block types, so it returns before the data folder is looked at and
  // ignores scripts given along with it.
  if (listBlocks) {
    BlocksCatalogue::RegisterTypes();
    for (const auto& [name, id] : MapMaker::BlockNames()) std::printf("%3d %s\n", id, name.c_str());
    return 0;
  }
  if (scripts.empty()) {
    PrintHelp();
    return 2;
  }
  // Read after the loop, when --data has already set the variable.
  options.dataDir = engine::Paths::DataDir();
  // Checked before anything starts, so that a wrong folder leaves no trace in it.
  if (std::string error = MapMaker::CheckDataFolder(options.dataDir); !error.empty()) {
    std::fprintf(stderr, "cubewar-mapmaker: %s\n", error.c_str());
    return 1;
  }
  // Scripts are read first: those already current are skipped without starting the engine.
  std::vector<std::pair<std::string, std::string>> sources;
  // Counts unreadable scripts and failed builds alike. One failure does not stop the scripts after
  // it, but it makes the final status 1.
  int failures = 0;
  for (const std::string& path : scripts) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cubewar-mapmaker: cannot read %s\n", path.c_str());
      ++failures;
      continue;
    }
    std::stringstream text;
    text << file.rdbuf();
    // A current script is left out without counting as a failure.
    if (unlessCurrent && MapMaker::IsCurrent(text.str(), options.dataDir)) continue;
    sources.push_back({path, text.str()});
  }
  // With two scripts, both current, this returns 0; with one current and one unreadable it returns
  // 1.
  if (sources.empty()) return failures == 0 ? 0 : 1;

  engine::Application::Options appOptions;
  // Building needs neither a window nor sound, so the tool also runs without a display.
  appOptions.offscreen = true;
  appOptions.silent = true;
  appOptions.width = 400;
  appOptions.height = 300;
  engine::Application application(appOptions);
  engine::SceneObject* renderers = engine::SceneObject::Create("Renderers");
  // The pool and the block set-up are shared by all the scripts, so they are prepared once, before
  // the first build.
  ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 256, 256);
  BlocksCatalogue::RegisterTypes();
  BlocksManager::InitBlocksManager();

  for (const auto& source : sources) {
    // Named references, not a structured binding: the progress lambda below captures the path.
    const std::string& path = source.first;
    const std::string& text = source.second;
    options.scriptDir = std::filesystem::path(path).parent_path();
    // parent_path() of "castle.map" is empty, and "." then names the current folder;
    // "maps/castle.map" gives "maps".
    if (options.scriptDir.empty()) options.scriptDir = ".";
    // No progress value gives -1, so the first report is printed even at 0%.
    int shown = -1;
    std::string lastStep;
    // Prints a line when the step or the tenth changes: 0.31 and 0.38 both give 3, so "30%"
    // appears once. The captured locals belong to this pass of the loop, and the next pass
    // installs a new callback before it builds. Progress goes to stderr, which keeps stdout for
    // the summaries.
    options.onProgress = [&](const std::string& step, float value) {
      if (quiet) return;
      const int tenth = int(value * 10.f);
      if (step == lastStep && tenth == shown) return;
      lastStep = step;
      shown = tenth;
      std::fprintf(stderr, "  %s: %s %d%%\n", path.c_str(), step.c_str(), tenth * 10);
    };
    // steady_clock is not moved by changes of the system time, so the duration cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    const MapMaker::Result result = MapMaker::Build(text, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed before the result is tested, so the import summary of a failed build is shown too.
    for (const std::string& line : result.importSummary) std::printf("%s: %s\n", path.c_str(), line.c_str());
    if (!result.ok) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), result.error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s: map \"%s\", %zu blocks, %zu chunks with meshes, %zu bytes, %.2f s\n", path.c_str(),
                result.name.c_str(), result.blocks, result.chunksWithMeshes, result.containerBytes, seconds);
  }
  // Clears the shared pool while the application still exists; the application is destroyed when
  // main returns.
  ObjectsPool<RendererInstance>::ResetInstance();
  return failures == 0 ? 0 : 1;
}
