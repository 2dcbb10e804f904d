#pragma once

#include "blocks/PlaneBlock.h"

// Iron bars: the broad picture (face 0) lies on each panel's middle plane, seen from both sides, with thin
// textured edges (face 1) around it.
class BarBlock : public PlaneBlock {
 public:
  using PlaneBlock::PlaneBlock;

  Box XBox() const override { return XAxisBox; }
  Box ZBox() const override { return ZAxisBox; }
  void BuildPlane(MeshBuilder& builder, bool showXBox, Box& xBox, bool showZBox, Box& zBox,
                  const BlockInstance& instance) const override;
};
