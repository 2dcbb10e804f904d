#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/VDChunk.h"
#include "world/VDEntityChest.h"
#include "world/VDEntityEnderChest.h"
#include "world/VDEntityPainting.h"
#include "world/VDEntitySign.h"
#include "world/VDLights.h"
#include "world/VDPositionF.h"

// The root record of a map's data asset: cells, sun rays, light, entities and spawn.
struct WorldData {
  std::optional<VDPositionF> spawn;
  std::optional<std::vector<uint8_t>>
      rayLights;  // per world column x + z * 1024: lowest height seeing the sky
  std::optional<VDLights> sunLights;
  std::optional<VDLights> glowLights;
  std::vector<VDChunk> chunks;  // the chunks that exist
  std::vector<VDEntityChest> chests;
  std::vector<VDEntityEnderChest> enderChests;
  std::vector<VDEntitySign> signs;
  std::vector<VDEntityPainting> paintings;

  bool operator==(const WorldData&) const = default;
};
