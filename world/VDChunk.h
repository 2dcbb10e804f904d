#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/VDPositionI.h"
#include "world/VDTopology.h"

// One chunk of the grid in the map format.
struct VDChunk {
  std::optional<VDPositionI> p;                   // position in the chunk grid
  std::optional<std::vector<uint8_t>> blocks;     // 4096 cells as blockId, blockData pairs
  std::optional<std::vector<uint8_t>> materials;  // per sub-mesh: the block material index
  std::vector<VDTopology> topologys;              // the mesh's topology runs, in mesh order

  bool operator==(const VDChunk&) const = default;
};
