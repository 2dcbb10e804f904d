#pragma once

#include <array>
#include <cstdint>

#include "world/GlowLightmap.h"
#include "world/ILightmap.h"

// The glow light map as the authoring light model sees it: a cell gives off its block type's glow
// (glowstone 15, redstone ore 9, 1 for the rest and for empty or unregistered cells), so placing or
// removing a glowing block lights or darkens its surroundings. Levels are the map's own glow levels.
class GlowSourceLightmap final : public ILightmap {
 public:
  // Asks every block type its glow once: the walks ask a source level for every neighbour they step to.
  explicit GlowSourceLightmap(GlowLightmap& glow_);

  bool SetMaxLight(int light, Vector3i pos) override { return glow.SetMaxLight(light, pos); }
  void SetLight(int light, Vector3i pos) override { glow.SetLight(light, pos); }
  int GetLight(Vector3i pos) const override { return glow.GetLight(pos); }
  int GetSourceLight(const MapData& map, Vector3i pos) const override;

  // For the walks that read cells and levels straight from the chunks: the glow map itself and the
  // source level of every block id.
  GlowLightmap& glowMap() const { return glow; }
  const std::array<uint8_t, 256>& sourceLevels() const { return sources; }

 private:
  GlowLightmap& glow;
  std::array<uint8_t, 256> sources;
};
