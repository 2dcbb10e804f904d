#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Builds a map from its script: cells, sun and glow light, chunk meshes with per-vertex light, then
// writes "GameMaps/{name}/Assets.assetbundle" (and "Icon.jpg") into the data folder and can read the
// result back to check it. Needs a running engine, the dispatcher, the renderer pool and the block
// registry; the icon needs the scene renderer with a device that can draw.
class MapMaker {
 public:
  struct Options {
    std::filesystem::path dataDir;  // the container and icon go to dataDir/GameMaps/{name}/
    bool icon = true;
    bool verify = true;
    // A built-in map's folder is written only when this is set.
    bool replaceBuiltIn = false;
    // Where a script's relative "import anvil" folders are found.
    std::filesystem::path scriptDir = ".";
    // Called with each step's name and 0..1 as the long steps advance ("import", "light", ...).
    std::function<void(const std::string& step, float progress)> onProgress;
  };
  struct Result {
    bool ok = false;
    std::string error;
    std::string name;
    size_t blocks = 0;
    size_t chunksWithMeshes = 0;
    size_t containerBytes = 0;
    std::vector<std::string> importSummary;  // lines, when the script imported a world
  };

  // Nothing is written unless the data folder passes CheckDataFolder, the script runs, every block name
  // is known and the map has a spawn.
  static Result Build(const std::string& script, const Options& options);

  // What the build needs from the data folder (the block atlas and the default texture pack the block
  // registry loads): empty when all is there, else what is missing.
  static std::string CheckDataFolder(const std::filesystem::path& dataDir);
  static bool IsBuiltInName(const std::string& name);
  // The name on the script's "map" line, or empty.
  static std::string ScriptName(const std::string& script);
  // Whether GameMaps/{name}/ holds what this script built last, untouched since ("Built.txt" records
  // the script's and the outputs' digests, and the tool's); a build writes that record.
  static bool IsCurrent(const std::string& script, const std::filesystem::path& dataDir);

  // Script names of the block types: the catalogue's class names without "Block", in snake case
  // ("StoneBrickBlock" is "stone_brick").
  static const std::map<std::string, int>& BlockNames();
};
