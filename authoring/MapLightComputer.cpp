/*
 * Fills a map's sun and glow lightmaps. The sun pass is handed whole to SunBake, while the glow
 * pass scans the chunks for glowing cells and queues them in a shared list, from which the light
 * is then spread.
 */
#include "authoring/MapLightComputer.h"

#include <algorithm>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/SunBake.h"
#include "engine/tasks/WorkerTeam.h"
#include "world/MapData.h"

std::size_t MapLightComputer::ComputeSunLight(MapData& map, std::size_t workers) {
  return SunBake::Run(map, workers == 0 ? engine::WorkerTeam::DefaultSize() : workers);
}

int MapLightComputer::ComputeMaxY(int x, int z, const SunRayMap& raymap) {
  return std::max({raymap.GetRay(x, z), raymap.GetRay(x - 1, z), raymap.GetRay(x + 1, z),
                   raymap.GetRay(x, z - 1), raymap.GetRay(x, z + 1)});
}

void MapLightComputer::ComputeGlowLight(MapData& map) {
  GlowSourceLightmap glow(map.glowLightmap);
  PackedCellList& list = LightComputerUtils::scatterList;
  // The list is shared, so entries left by an earlier walk would otherwise be spread again as
  // seeds.
  list.Clear();
  for (const auto& chunk : map.grid.chunks) {
    if (!chunk) continue;
    const Vector3i origin = chunk->minWorldPos();
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->blocks[i];
      if (cell.IsEmpty()) continue;
      const int g = LightComputerUtils::GetGlow(cell);
      if (g <= MIN_LIGHT) continue;
      // The index holds x in its low four bits, then y, then z: 291 (0x123) is x 3, y 2, z 1.
      const Vector3i p = origin + Vector3i(i & 15, (i >> 4) & 15, i >> 8);
      if (glow.SetMaxLight(g, p)) list.Add(p);
    }
  }
  LightComputerUtils::ScatterLight(map, glow, list);
}
