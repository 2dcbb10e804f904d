#pragma once

#include "world/CubeBlock.h"

// An invisible solid cube: characters collide with it, rays pass it (the ray walk does not ask it), and
// its neighbours draw their faces toward it.
class BarrierBlock : public CubeBlock {
 public:
  using CubeBlock::Build;

  static constexpr uint8_t ID = 166;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // Draws nothing.
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  BlockFamily family() const override;
};
