#pragma once

#include <array>
#include <vector>

#include "world/CubeBlock.h"
#include "world/QuadFace.h"

// A full cube whose four side faces are each drawn as two half-height quads, matching the slabs it is
// made of; each quad shows its own half of the tile.
class DoubleSlabBlock : public CubeBlock {
 public:
  using CubeBlock::Build;

  // Per CubeSide the quads of that face: upper then lower on the sides, one on top and bottom.
  static const std::array<std::vector<QuadFace>, 6>& vertices();

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 7.
  DataBlock CreateBlockData(uint8_t data) const override;
  // Its own Build decides what an enclosed cell draws.
  bool IsHiddenWhenEnclosed() const override { return false; }
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
};
