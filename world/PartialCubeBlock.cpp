/*
 * Keeps the four upright sides drawn whatever stands beside them, while top and bottom depend on
 * the cell stacked there.
 */
#include "world/PartialCubeBlock.h"

bool PartialCubeBlock::IsFrontVisible(const BlockInstance&) const {
  return true;
}
bool PartialCubeBlock::IsBackVisible(const BlockInstance&) const {
  return true;
}
bool PartialCubeBlock::IsRightVisible(const BlockInstance&) const {
  return true;
}
bool PartialCubeBlock::IsLeftVisible(const BlockInstance&) const {
  return true;
}

bool PartialCubeBlock::IsTopVisible(const BlockInstance& instance) const {
  const DataBlock above = Neighbour(instance, CubeSide::Top);
  // Two tests must agree: a cell of this family hides the face even if it is alpha, and an opaque
  // cell of another family hides it too.
  return !IsPartialCube(above) && above.IsAlpha();
}

bool PartialCubeBlock::IsBottomVisible(const BlockInstance& instance) const {
  if (IsGridBottom(instance)) return false;
  const DataBlock below = Neighbour(instance, CubeSide::Bottom);
  return !IsPartialCube(below) && below.IsAlpha();
}

bool PartialCubeBlock::IsPartialCube(DataBlock cell) {
  return dynamic_cast<const PartialCubeBlock*>(cell.block()) != nullptr;
}
