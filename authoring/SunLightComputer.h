#pragma once

#include "world/Vector3i.h"

class MapData;

// Incremental sky light: keeps each column's ray and the sun levels right after one cell changed.
// The cell is changed in the map first, then AddBlock or RemoveBlock runs.
class SunLightComputer {
 public:
  static constexpr int MIN_LIGHT = 1;
  static constexpr int MAX_LIGHT = 15;

  // Recomputes, stores and returns the column's ray: one above its highest cell with light step 2 or
  // more, 0 when it has none. A ray of 256 (such a cell at the top of the world) is stored and returned
  // as 255, the most a ray byte holds, so the comparisons below always see the stored value.
  static int ComputeRayAtPosition(MapData& map, int x, int z);
  // After a block was placed at pos (also over another block).
  static void AddBlock(MapData& map, Vector3i pos);
  // After pos was emptied.
  static void RemoveBlock(MapData& map, Vector3i pos);
  // Spreads into pos what it receives now.
  static void UpdateLight(MapData& map, Vector3i pos);

 private:
  // The column's cells from `from` up to below `to` turned sky-lit: each spreads full light.
  static void LightColumn(MapData& map, int x, int z, int from, int to);
};
