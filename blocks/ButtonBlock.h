#pragma once

#include "blocks/WallObjectBlock.h"

// A small block on a wall; every face shows the part of the tile under its outline. Not solid.
class ButtonBlock : public WallObjectBlock {
 public:
  using WallObjectBlock::Build;

  // Side code 3 gives category 1, 2 gives 2, 1 gives 3, any other 0.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  bool IsSolid() const override;
  std::vector<QuadFace> templateFaces() const override;
};
