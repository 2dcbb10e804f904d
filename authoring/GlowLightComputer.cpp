#include "authoring/GlowLightComputer.h"

#include <algorithm>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "world/MapData.h"

void GlowLightComputer::AddBlock(MapData& map, Vector3i pos) {
  GlowSourceLightmap glow(map.glowLightmap);
  const DataBlock cell = map.GetBlock(pos);
  const int a = glow.GetLight(pos);
  const int g = LightComputerUtils::GetGlow(cell);
  // A see-through block lets its neighbours' light in, less its own step: glass in a lit cell ends one
  // level darker than the air it replaced, and what was lit through it follows.
  const int target = cell.IsAlpha() ? std::max(g, LightComputerUtils::ComputeLight(pos, glow, map)) : g;
  if (a < target) {
    LightComputerUtils::ScatterLight(map, glow, target, pos);
  } else if (target < a) {
    LightComputerUtils::RemoveLight(map, glow, pos);
    if (g > MIN_LIGHT) LightComputerUtils::ScatterLight(map, glow, g, pos);
  }
}

void GlowLightComputer::RemoveBlock(MapData& map, Vector3i pos) {
  GlowSourceLightmap glow(map.glowLightmap);
  const int a = glow.GetLight(pos);
  const int c = LightComputerUtils::ComputeLight(pos, glow, map);
  if (a < c)
    LightComputerUtils::ScatterLight(map, glow, c, pos);
  else if (c < a)
    LightComputerUtils::RemoveLight(map, glow, pos);
}
