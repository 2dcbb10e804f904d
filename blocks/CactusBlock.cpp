#include "blocks/CactusBlock.h"

#include "blocks/ShapedVariant.h"

namespace {
constexpr float I = 1.0f / 16.0f, O = 15.0f / 16.0f;
}

const Box::FaceVertices CactusBlock::vertices{{
    {{{1, 0, O}, {1, 1, O}, {0, 1, O}, {0, 0, O}}},
    {{{0, 0, I}, {0, 1, I}, {1, 1, I}, {1, 0, I}}},
    {{{O, 0, 0}, {O, 1, 0}, {O, 1, 1}, {O, 0, 1}}},
    {{{I, 0, 1}, {I, 1, 1}, {I, 1, 0}, {I, 0, 0}}},
    {{{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
    {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
}};

Block* CactusBlock::InitBlock(const AtlasRectangles& rects) {
  using V = ShapedVariant;
  ShapedTypeData{
      ID,
      {{"Cactus", {{V::SIDE, "cactus_side"}, {V::TOP, "cactus_top"}, {V::BOTTOM, "cactus_bottom"}}}},
      BlockMaterial::Alpha}
      .Fill(*this, rects);
  return this;
}

const Box::FaceVertices& CactusBlock::GetBlockVertices(DataBlock) const {
  return vertices;
}
