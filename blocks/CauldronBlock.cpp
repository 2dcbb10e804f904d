#include "blocks/CauldronBlock.h"

#include "blocks/ShapedVariant.h"

const Box CauldronBlock::innerBox{{0.05f, 0.5f, 0.05f}, {0.95f, 1, 0.95f}};
const Box::FaceVertices CauldronBlock::innerBoxVertices = CauldronBlock::innerBox.vertices();

Block* CauldronBlock::InitBlock(const AtlasRectangles& rects) {
  using V = ShapedVariant;
  ShapedTypeData{ID,
                 {{"Cauldron Outer",
                   {{V::SIDE, "cauldron_side"}, {V::TOP, "cauldron_top"}, {V::BOTTOM, "cauldron_bottom"}},
                   BlockMaterial::Alpha},
                  {"Cauldron Inner", {{V::ALL, "water_flow"}}, BlockMaterial::Water}},
                 BlockMaterial::Diffuse}
      .Fill(*this, rects);
  return this;
}

const Box::FaceVertices& CauldronBlock::InnerBoxVertices() const {
  return innerBoxVertices;
}
