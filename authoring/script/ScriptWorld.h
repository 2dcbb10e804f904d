#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "authoring/script/BlockSpec.h"
#include "world/Vector3i.h"

// What a map script builds: the cells inside the map's bounds (in the map's own coordinates), the spawn
// points, the painting placements and the light seeds.
class ScriptWorld {
 public:
  struct LightSeed {
    Vector3i position;
    int level;
  };
  struct Painting {
    Vector3i position;
    std::string motive;
    glm::vec3 normal;
  };

  ScriptWorld() = default;
  ScriptWorld(std::string name, Vector3i min, Vector3i max);

  const std::string& name() const { return _name; }
  Vector3i min() const { return _min; }
  Vector3i max() const { return _max; }
  bool Contains(Vector3i p) const {
    return p.x >= _min.x && p.y >= _min.y && p.z >= _min.z && p.x <= _max.x && p.y <= _max.y && p.z <= _max.z;
  }

  // Air outside the bounds.
  const BlockSpec& Get(Vector3i p) const;
  // False (nothing changes) outside the bounds.
  bool Set(Vector3i p, const BlockSpec& block);
  // Every non-air cell, in x, then z, then y order.
  template <class Visit>
  void ForEachBlock(Visit visit) const {
    for (int y = _min.y; y <= _max.y; ++y)
      for (int z = _min.z; z <= _max.z; ++z)
        for (int x = _min.x; x <= _max.x; ++x) {
          const uint16_t index = _cells[Index({x, y, z})];
          if (index != 0) visit(Vector3i{x, y, z}, _palette[index]);
        }
  }
  // Every cell, air included, in the same order.
  template <class Visit>
  void ForEachCell(Visit visit) const {
    for (int y = _min.y; y <= _max.y; ++y)
      for (int z = _min.z; z <= _max.z; ++z)
        for (int x = _min.x; x <= _max.x; ++x) visit(Vector3i{x, y, z}, _palette[_cells[Index({x, y, z})]]);
  }
  size_t blockCount() const;
  // For bulk writes (an import): the palette index of a block, then cells set by index. Inside the bounds.
  uint16_t Intern(const BlockSpec& block) { return block.isAir() ? 0 : PaletteIndex(block); }
  void SetIndex(Vector3i p, uint16_t index) { _cells[Index(p)] = index; }

  std::optional<Vector3i> spawn;
  std::optional<Vector3i> teamSpawns[2];
  std::vector<Painting> paintings;
  std::vector<LightSeed> lightSeeds;

 private:
  size_t Index(Vector3i p) const {
    const Vector3i size = _max - _min + Vector3i{1, 1, 1};
    return size_t(p.x - _min.x) +
           size_t(size.x) * (size_t(p.z - _min.z) + size_t(size.z) * size_t(p.y - _min.y));
  }
  uint16_t PaletteIndex(const BlockSpec& block);

  std::string _name;
  Vector3i _min{0, 0, 0}, _max{-1, -1, -1};
  std::vector<uint16_t> _cells;  // index into the palette; 0 is air
  std::vector<BlockSpec> _palette{BlockSpec{"air"}};
  std::unordered_map<std::string, uint16_t> _paletteIndex;  // by BlockSpec::Key
  uint16_t _lastIndex = 0;                                  // the last block set, asked first
};
