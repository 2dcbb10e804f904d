#pragma once

#include "world/CubeBlock.h"

// A portal cell: faces between portal cells are hidden, the others follow their neighbour with no
// bottom-of-the-grid rule. Not solid, but it stops rays.
class NetherPortalBlock : public CubeBlock {
 public:
  static constexpr uint8_t ID = 90;

  Block* InitBlock(const AtlasRectangles& rects) override;
  bool IsSolid() const override;
  bool IsFrontVisible(const BlockInstance& instance) const override;
  bool IsBackVisible(const BlockInstance& instance) const override;
  bool IsRightVisible(const BlockInstance& instance) const override;
  bool IsLeftVisible(const BlockInstance& instance) const override;
  bool IsTopVisible(const BlockInstance& instance) const override;
  bool IsBottomVisible(const BlockInstance& instance) const override;

 private:
  static bool IsOpenToward(const BlockInstance& instance, CubeSide side);
};
