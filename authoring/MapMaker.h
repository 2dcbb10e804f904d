#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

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
    // Called with each step's name and 0..1 as the long steps advance.
    std::function<void(const std::string& step, float progress)> onProgress;
  };
  struct Result {
    bool ok = false;
    std::string error;
    std::string name;
    size_t blocks = 0;
    size_t chunksWithMeshes = 0;
    size_t containerBytes = 0;
  };

  static Result Build(const std::string& script, const Options& options);

  // Script names of the block types: the catalogue's class names without "Block", in snake case
  // ("StoneBrickBlock" is "stone_brick").
  static const std::map<std::string, int>& BlockNames();
};
