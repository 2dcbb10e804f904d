#pragma once

#include "world/CommonLightmap.h"
#include "world/ILightmap.h"
#include "world/WorldPosition.h"

// Block light: stored levels inside the grid, full light outside it.
class GlowLightmap final : public ILightmap {
 public:
  static constexpr int FULL_LIGHT = 15;

  CommonLightmap lightmap;

  bool SetMaxLight(int light, Vector3i pos) override {
    return WorldPosition::Check(pos) && lightmap.SetMaxLight(light, pos);
  }
  void SetLight(int light, Vector3i pos) override {
    if (WorldPosition::Check(pos)) lightmap.SetLight(light, pos);
  }
  int GetLight(Vector3i pos) const override {
    return WorldPosition::Check(pos) ? lightmap.GetLight(pos) : FULL_LIGHT;
  }
  // No cell gives off glow light by itself.
  int GetSourceLight(const MapData& map, Vector3i pos) const override;
};
