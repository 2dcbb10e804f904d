#include "authoring/GlowSourceLightmap.h"

#include "authoring/LightComputerUtils.h"
#include "world/MapData.h"

int GlowSourceLightmap::GetSourceLight(const MapData& map, Vector3i pos) const {
  return LightComputerUtils::GetGlow(map.GetBlock(pos));
}
