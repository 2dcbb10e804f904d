#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/CubeBlock.h"

// A portal cell: faces between portal cells are hidden, the others follow their neighbour with no
// bottom-of-the-grid rule. Not solid, but it stops rays.
class NetherPortalBlock : public CatalogueBlock<CubeBlock, 90> {
 public:
  bool IsSolid() const override;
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
  static bool IsOpenToward(const BlockInstance& instance, CubeSide side);
};
