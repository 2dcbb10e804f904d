#include "authoring/MapLightComputer.h"

#include <algorithm>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/SunLightComputer.h"
#include "world/MapData.h"

void MapLightComputer::ComputeSunLight(MapData& map) {
  for (int x = 0; x < MapData::X_SIZE; ++x)
    for (int z = 0; z < MapData::Z_SIZE; ++z) SunLightComputer::ComputeRayAtPosition(map, x, z);

  const SunRayMap& rays = map.sunLightmap.raymap;
  PackedCellList& list = LightComputerUtils::scatterList;
  list.Clear();
  for (int x = -1; x <= MapData::X_SIZE; ++x) {
    for (int z = -1; z <= MapData::Z_SIZE; ++z) {
      const int a = rays.GetRay(x, z);
      const int top = ComputeMaxY(x, z, rays);
      // A sky-lit cell at the top height lights no neighbour: the columns beside have their rays at or
      // below it and the cell under it is sky-lit too, unless it is the column's own ray cell, over a
      // see-through light-blocking cell (glass). Such seeds are left out; the result is the same.
      const int last = a == top && a > 0 && map.GetBlock(x, a - 1, z).IsAlpha() ? top : top - 1;
      for (int y = a; y <= last; ++y)
        if (map.sunLightmap.GetLight({x, y, z}) > MIN_LIGHT) list.Add({x, y, z});
    }
  }
  LightComputerUtils::ScatterLight(map, map.sunLightmap, list);
}

int MapLightComputer::ComputeMaxY(int x, int z, const SunRayMap& raymap) {
  return std::max({raymap.GetRay(x, z), raymap.GetRay(x - 1, z), raymap.GetRay(x + 1, z),
                   raymap.GetRay(x, z - 1), raymap.GetRay(x, z + 1)});
}

void MapLightComputer::ComputeGlowLight(MapData& map) {
  GlowSourceLightmap glow(map.glowLightmap);
  PackedCellList& list = LightComputerUtils::scatterList;
  list.Clear();
  for (const auto& chunk : map.grid.chunks) {
    if (!chunk) continue;
    const Vector3i origin = chunk->minWorldPos();
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->blocks[i];
      if (cell.IsEmpty()) continue;
      const int g = LightComputerUtils::GetGlow(cell);
      if (g <= MIN_LIGHT) continue;
      const Vector3i p = origin + Vector3i(i & 15, (i >> 4) & 15, i >> 8);
      if (glow.SetMaxLight(g, p)) list.Add(p);
    }
  }
  LightComputerUtils::ScatterLight(map, glow, list);
}
