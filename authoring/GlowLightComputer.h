#pragma once

#include "world/Vector3i.h"

class MapData;

// Incremental block light after one cell changed; runs after the sun update. A cell's glow is its block
// type's Glow, so glowing blocks light their surroundings as they are placed and removed.
class GlowLightComputer {
 public:
  static constexpr int MIN_LIGHT = 1;
  static constexpr int MAX_LIGHT = 15;

  static void AddBlock(MapData& map, Vector3i pos);
  static void RemoveBlock(MapData& map, Vector3i pos);
};
