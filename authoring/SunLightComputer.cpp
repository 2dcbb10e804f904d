/*
 * Repairs sky light around one changed cell by comparing the column's old ray with the ray
 * recomputed from the blocks. An unchanged ray leaves a local repair at the cell; a moved ray
 * turns a whole run of cells sky-lit or shaded, and that run is queued for LightComputerUtils. The
 * old ray must be read before ComputeRayAtPosition, which overwrites it. The queues are shared
 * lists, so they are cleared before each use.
 */
#include "authoring/SunLightComputer.h"

#include "authoring/LightComputerUtils.h"
#include "world/MapData.h"

int SunLightComputer::ComputeRayAtPosition(MapData& map, int x, int z) {
  int y = map.GetMaxY(x, z);
  while (y >= 0 && map.GetBlock(x, y, z).GetLightStep() < 2) --y;
  SunRayMap& rays = map.sunLightmap.raymap;
  rays.SetRay(y + 1, x, z);
  return rays.GetRay(x, z);
}

void SunLightComputer::LightColumn(MapData& map, int x, int z, int from, int to) {
  PackedCellList& list = LightComputerUtils::scatterList;
  list.Clear();
  for (int y = from; y < to; ++y) {
    map.sunLightmap.SetLight(MIN_LIGHT, {x, y, z});
    list.Add({x, y, z});
  }
  LightComputerUtils::ScatterLight(map, map.sunLightmap, list);
}

void SunLightComputer::AddBlock(MapData& map, Vector3i pos) {
  const int a = map.sunLightmap.raymap.GetRay(pos.x, pos.z);
  const int b = ComputeRayAtPosition(map, pos.x, pos.z);
  if (a == b) {
    LightComputerUtils::RemoveLight(map, map.sunLightmap, pos);
  } else if (a < b) {
    PackedCellList& list = LightComputerUtils::removeList;
    list.Clear();
    // When the ray goes from 60 to 71, cells 60 to 70 lose the sky and are queued, the new blocker
    // at 70 included.
    for (int y = a; y < b; ++y) {
      map.sunLightmap.SetLight(MIN_LIGHT, {pos.x, y, pos.z});
      list.Add({pos.x, y, pos.z});
    }
    LightComputerUtils::RemoveLight(map, map.sunLightmap, list);
  } else {
    // A placement can lower the ray too: a plant put over the column's top light-blocking cell.
    LightColumn(map, pos.x, pos.z, b, a);
  }
}

void SunLightComputer::RemoveBlock(MapData& map, Vector3i pos) {
  const int a = map.sunLightmap.raymap.GetRay(pos.x, pos.z);
  const int b = ComputeRayAtPosition(map, pos.x, pos.z);
  if (a == b)
    UpdateLight(map, pos);
  else if (b < a)
    LightColumn(map, pos.x, pos.z, b, a);
}

void SunLightComputer::UpdateLight(MapData& map, Vector3i pos) {
  LightComputerUtils::ScatterLight(map, map.sunLightmap,
                                   LightComputerUtils::ComputeLight(pos, map.sunLightmap, map), pos);
}
