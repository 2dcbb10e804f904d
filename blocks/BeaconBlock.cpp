#include "blocks/BeaconBlock.h"

#include "blocks/ShapedVariant.h"

const Box BeaconBlock::innerBox{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}};
const Box::FaceVertices BeaconBlock::innerBoxVertices = BeaconBlock::innerBox.vertices();

Block* BeaconBlock::InitBlock(const AtlasRectangles& rects) {
  ShapedTypeData{ID,
                 {{"Beacon", {{ShapedVariant::ALL, "glass"}}, BlockMaterial::Alpha},
                  {"Beacon Inner", {{ShapedVariant::ALL, "beacon"}}, BlockMaterial::Diffuse}},
                 BlockMaterial::Diffuse}
      .Fill(*this, rects);
  return this;
}

int BeaconBlock::Glow() const {
  return 15;
}

const Box::FaceVertices& BeaconBlock::InnerBoxVertices() const {
  return innerBoxVertices;
}
