/*
 * Fills a table of glow levels by block id at construction, so that a cell's source level later
 * costs one array read.
 */
#include "authoring/GlowSourceLightmap.h"

#include "authoring/LightComputerUtils.h"
#include "world/MapData.h"

GlowSourceLightmap::GlowSourceLightmap(GlowLightmap& glow_) : glow(glow_) {
  for (int id = 0; id < 256; ++id)
    sources[id] = static_cast<uint8_t>(LightComputerUtils::GetGlow(DataBlock(static_cast<uint8_t>(id), 0)));
}

int GlowSourceLightmap::GetSourceLight(const MapData& map, Vector3i pos) const {
  return sources[map.GetBlock(pos).blockId];
}
