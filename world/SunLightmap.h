#pragma once

#include "world/CommonLightmap.h"
#include "world/ILightmap.h"
#include "world/SunRayMap.h"
#include "world/WorldPosition.h"

// Sky light: full (15) outside the grid and at or above a column's ray, stored levels below it.
class SunLightmap final : public ILightmap {
 public:
  static constexpr int FULL_LIGHT = 15;

  SunRayMap raymap;
  CommonLightmap lightmap;

  // Cells in the open sky keep 15.
  bool SetMaxLight(int light, Vector3i pos) override {
    return WorldPosition::Check(pos) && pos.y < raymap.GetRay(pos.x, pos.z) &&
           lightmap.SetMaxLight(light, pos);
  }
  // Stores whatever the ray height; cells in the open sky still read 15.
  void SetLight(int light, Vector3i pos) override {
    if (WorldPosition::Check(pos)) lightmap.SetLight(light, pos);
  }
  int GetLight(Vector3i pos) const override {
    if (!WorldPosition::Check(pos) || pos.y >= raymap.GetRay(pos.x, pos.z)) return FULL_LIGHT;
    return lightmap.GetLight(pos);
  }
  int GetSourceLight(const MapData&, Vector3i pos) const override {
    return pos.y >= raymap.GetRay(pos.x, pos.z) ? FULL_LIGHT : CommonLightmap::MISSING_LEVEL;
  }
};
