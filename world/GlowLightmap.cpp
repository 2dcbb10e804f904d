/*
 * Reads the source level from the cell itself, which answers 1.
 */
#include "world/GlowLightmap.h"

#include "world/MapData.h"

int GlowLightmap::GetSourceLight(const MapData& map, Vector3i pos) const {
  return map.GetBlock(pos).GetGlow();
}
