#include "blocks/BaseChestBlock.h"

#include <utility>

const Box BaseChestBlock::chestBox{{0.0625f, 0, 0.0625f}, {0.9375f, 0.875f, 0.9375f}};
const Box::FaceVertices BaseChestBlock::chestVertices = BaseChestBlock::chestBox.vertices();

BaseChestBlock::BaseChestBlock(ShapedTypeData row) : _row(std::move(row)) {}

Block* BaseChestBlock::InitBlock(const AtlasRectangles& rects) {
  _row.Fill(*this, rects);
  return this;
}

bool BaseChestBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& BaseChestBlock::GetBlockVertices(DataBlock) const {
  return chestVertices;
}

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
