#pragma once

#include "authoring/PackedCellList.h"
#include "engine/mesh/Color32.h"
#include "world/DataBlock.h"
#include "world/ILightmap.h"
#include "world/Vector3i.h"

class MapData;

// Breadth-first spreading and removal of one kind of light over a map's cells. Positions are grid cells;
// outside the world everything reads as empty and fully lit, and writes there are ignored.
// The two work lists are shared by every light operation: one thread at a time, never re-entered.
class LightComputerUtils {
 public:
  static constexpr int MIN_LIGHT = 1;
  static constexpr int MAX_LIGHT = 15;

  // Cells whose light is to be spread, and cells whose light was taken away.
  static PackedCellList scatterList;
  static PackedCellList removeList;
  // Tests set it to compare: the glow walks then take the general path instead of their direct one.
  static inline bool generalWalksOnly = false;

  // Seeds pos with light and spreads from it.
  static void ScatterLight(MapData& map, ILightmap& lightmap, int light, Vector3i pos);
  // Spreads from every cell of list, appending newly lit cells to it.
  static void ScatterLight(MapData& map, ILightmap& lightmap, PackedCellList& list);
  // Darkens pos to 1 and removes the light that came through it, then lets the rim spread back in.
  static void RemoveLight(MapData& map, ILightmap& lightmap, Vector3i pos);
  static void RemoveLight(MapData& map, ILightmap& lightmap, PackedCellList& list);
  // The level pos receives from its own source and from its six neighbours.
  static int ComputeLight(Vector3i pos, const ILightmap& lightmap, const MapData& map);
  // The vertex light colour of pos: red = glow x 17, green = sun x 17, blue and alpha 0.
  static engine::Color32 GetBlockLight(const MapData& map, Vector3i pos);

  // The glow level a cell gives off: its block type's glow, 1 for empty and unregistered cells.
  static int GetGlow(DataBlock cell);

 private:
  // What a neighbour passes on: its level inside the world, its own source light outside it (the rim
  // reads 15, but only the sky above the ground actually shines in).
  static int EmittedLight(const MapData& map, const ILightmap& lightmap, Vector3i pos);
};
