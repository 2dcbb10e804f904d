#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/CubeBlock.h"

// An invisible solid cube: characters collide with it, rays pass it (the ray walk does not ask it), and
// its neighbours draw their faces toward it.
class BarrierBlock : public CatalogueBlock<CubeBlock, 166> {
 public:
  using CubeBlock::Build;

  // Its own Build decides what an enclosed cell draws.
  bool IsHiddenWhenEnclosed() const override { return false; }
  // Draws nothing.
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  BlockFamily family() const override;
};
