#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"

namespace engine {

// Builds a packed asset container: one optional raw main asset and any number of named meshes.
class AssetContainerWriter {
 public:
  void SetMainAsset(std::span<const uint8_t> bytes);
  // False (and nothing added) for an empty, over-long or repeated name, too many sub-meshes, or a mesh
  // that fails Mesh::IsValid.
  bool AddMesh(const std::string& name, const Mesh& mesh);
  size_t meshCount() const { return _meshes.size(); }

  std::vector<uint8_t> ToBytes() const;
  // Writes the container in place of the file (old content kept on failure).
  bool Save(const std::filesystem::path& file) const;

 private:
  struct Item {
    std::string name;
    std::vector<uint8_t> data;
  };
  bool _hasMain = false;
  std::vector<uint8_t> _main;
  std::vector<Item> _meshes;
  std::set<std::string> _names;
};

}  // namespace engine
