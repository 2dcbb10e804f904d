#pragma once

#include <filesystem>
#include <string>

class MapData;

// Writes a map in memory into the map format for the authoring pipeline: root / "Assetbundle" /
// "data.bytes" (the encoded WorldData) and one mesh file "Meshes/{chunk index}.asset" per drawn chunk
// (a container holding that one mesh), and marks each drawn chunk's renderer with a MeshExporter whose
// savePath is the mesh path from the project's "Assets" folder on (from the root on without one).
//
// The output is written into a fresh folder beside it and renamed into place, so a failed call leaves
// the previous output whole. A root that is not a real folder (a symbolic link, say) or that lies
// outside the output tree is refused.
class MapSerializer {
 public:
  static constexpr const char* OUTPUT_FOLDER = "Assetbundle";
  static constexpr const char* DATA_FILE = "data.bytes";
  static constexpr const char* MESH_FOLDER = "Meshes";

  struct Result {
    bool ok = false;
    std::string error;  // why it failed
    int meshes = 0;     // mesh files written
    explicit operator bool() const { return ok; }
  };

  // outputTree: the folder every root must lie in (empty: any folder).
  static Result Serialize(const std::filesystem::path& rootPath, const MapData& map,
                          const std::filesystem::path& outputTree = {});

  // The part of the path from its first whole component "Assets" on, or the path relative to base
  // when no component is "Assets".
  static std::string ProjectRelative(const std::filesystem::path& path, const std::filesystem::path& base);
};
