#pragma once

#include "world/Box.h"
#include "world/DirCubeBlock.h"

// A chest: a box inset by one sixteenth that faces one way. Its sides and top are always drawn; contact,
// ray and frame are the whole cell's.
class BaseChestBlock : public DirCubeBlock {
 public:
  static const Box chestBox;
  static const Box::FaceVertices chestVertices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  bool IsAlpha() const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  bool IsFrontVisible(const BlockInstance& instance) const override;
  bool IsBackVisible(const BlockInstance& instance) const override;
  bool IsRightVisible(const BlockInstance& instance) const override;
  bool IsLeftVisible(const BlockInstance& instance) const override;
  bool IsTopVisible(const BlockInstance& instance) const override;
};
