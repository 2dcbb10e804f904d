#pragma once

#include <filesystem>
#include <string>

// Builds a map's packed asset container from the map writer's output folder: "data.bytes" becomes the
// main asset and every "Meshes/{index}.asset" the mesh named {index}. Only decimal chunk indexes
// without leading zeros (0..65535) are taken as mesh names; anything else in the folder refuses the
// pack. The container is written in place of the target, which keeps its old content on failure.
class MapPacker {
 public:
  struct Result {
    bool ok = false;
    std::string error;
    int meshes = 0;
    explicit operator bool() const { return ok; }
  };

  static Result Pack(const std::filesystem::path& outputFolder, const std::filesystem::path& container);
  static bool IsMeshName(const std::string& name);
};
