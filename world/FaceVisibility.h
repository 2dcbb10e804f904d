#pragma once

#include "world/BlockInstance.h"
#include "world/CubeSide.h"

// Whether a face of a cell is drawn, for shapes that answer per side (IsFrontVisible ... IsBottomVisible).
// A block built alone, or forced, draws every face.
template <class Shape>
bool IsFaceVisibleBySide(const Shape& shape, CubeSide side, const BlockInstance& instance) {
  if (instance.chunk == nullptr || instance.forceBuild) return true;
  switch (side) {
    case CubeSide::Front:
      return shape.IsFrontVisible(instance);
    case CubeSide::Back:
      return shape.IsBackVisible(instance);
    case CubeSide::Right:
      return shape.IsRightVisible(instance);
    case CubeSide::Left:
      return shape.IsLeftVisible(instance);
    case CubeSide::Top:
      return shape.IsTopVisible(instance);
    default:
      return shape.IsBottomVisible(instance);
  }
}
