#pragma once

#include "world/CubeBlock.h"

// A cube whose sides are always drawn; stacked cells of this family hide the faces between them.
class PartialCubeBlock : public CubeBlock {
 public:
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  bool IsFrontVisible(const BlockInstance& instance) const override;
  bool IsBackVisible(const BlockInstance& instance) const override;
  bool IsRightVisible(const BlockInstance& instance) const override;
  bool IsLeftVisible(const BlockInstance& instance) const override;
  bool IsTopVisible(const BlockInstance& instance) const override;
  bool IsBottomVisible(const BlockInstance& instance) const override;

 private:
  static bool IsPartialCube(DataBlock cell);
};
