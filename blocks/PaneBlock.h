#pragma once

#include "blocks/PlaneBlock.h"

// A glass pane: panels as solid slabs an eighth of a cell thick, the broad faces with face 0 and the
// edges with face 1. Where the two panels meet, each reaches past the centre to close the joint.
class PaneBlock : public PlaneBlock {
 public:
  using PlaneBlock::PlaneBlock;

  Box XBox() const override { return XAxisBox; }
  Box ZBox() const override { return ZAxisBox; }
  void BuildPlane(MeshBuilder& builder, bool showXBox, Box& xBox, bool showZBox, Box& zBox,
                  const BlockInstance& instance) const override;
};
