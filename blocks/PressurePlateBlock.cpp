/*
 * Replaces the carpet-sized box with one 0.875 wide; the inherited InitBlock picks it up through
 * GetPlateBox and scales top and bottom by 0.875.
 */
#include "blocks/PressurePlateBlock.h"

const Box PressurePlateBlock::box{{0.0625f, 0, 0.0625f}, {0.9375f, 0.0625f, 0.9375f}};
const Box::FaceVertices PressurePlateBlock::vertices = PressurePlateBlock::box.vertices();

DataBlock PressurePlateBlock::CreateBlockData(uint8_t) const {
  return DataBlock(id, 0);
}

const Box::FaceVertices& PressurePlateBlock::GetBlockVertices(DataBlock) const {
  return vertices;
}

Box PressurePlateBlock::GetPlateBox() const {
  return box;
}
