#include "blocks/BarrierBlock.h"

#include "blocks/ShapedVariant.h"

Block* BarrierBlock::InitBlock(const AtlasRectangles& rects) {
  ShapedTypeData{ID, {{"Sand", {}}}, BlockMaterial::Alpha}.Fill(*this, rects);
  return this;
}

void BarrierBlock::Build(MeshBuilder&, BlockInstance&) const {}

BlockFamily BarrierBlock::family() const {
  return BlockFamily::Barrier;
}
