#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"

// A piston's base: an upright box 0.75 high whatever its facing, its top always drawn. A plain piston
// beside it hides its side; a sticky one does not.
class PistonBaseBlock : public CubeBlock {
 public:
  static constexpr bool FAMILY_INIT_BLOCK = true;
  // The plain piston, the one neighbour that hides a base's side.
  static constexpr uint8_t PISTON_ID = 33;

  static const Box bottomBox;
  static const Box::FaceVertices bottomVertices;

  // Adds the row's variants, then cuts their side rectangles to the lower three quarters.
  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 7, blockData1 = d >> 3.
  DataBlock CreateBlockData(uint8_t data) const override;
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

 private:
  static bool IsSideOpen(const BlockInstance& instance, CubeSide side);
};
