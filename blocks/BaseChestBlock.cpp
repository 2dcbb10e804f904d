/*
 * Gives a chest the shape of one fixed box, 14 sixteenths wide, deep and high, whatever the cell
 * data.
 */
#include "blocks/BaseChestBlock.h"

const Box BaseChestBlock::chestBox{{0.0625f, 0, 0.0625f}, {0.9375f, 0.875f, 0.9375f}};
// Computed from chestBox, so it must stay defined after it in this file.
const Box::FaceVertices BaseChestBlock::chestVertices = BaseChestBlock::chestBox.vertices();

Block* BaseChestBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

bool BaseChestBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& BaseChestBlock::GetBlockVertices(DataBlock) const {
  return chestVertices;
}

// The front is inset from the cell side, so no neighbour is asked; the same holds for the other
// sides and the top.
bool BaseChestBlock::IsFrontVisible(const BlockInstance&) const {
  return true;
}
bool BaseChestBlock::IsBackVisible(const BlockInstance&) const {
  return true;
}
bool BaseChestBlock::IsRightVisible(const BlockInstance&) const {
  return true;
}
bool BaseChestBlock::IsLeftVisible(const BlockInstance&) const {
  return true;
}
bool BaseChestBlock::IsTopVisible(const BlockInstance&) const {
  return true;
}
