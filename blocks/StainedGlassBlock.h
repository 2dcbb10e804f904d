#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/CubeBlock.h"

// Coloured glass: side faces between glass cells of any colour are hidden; top and bottom follow the
// cube rule, so stacked glass shows the faces between the layers.
class StainedGlassBlock : public CatalogueBlock<CubeBlock, 95> {
 public:
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  bool IsFrontVisible(const BlockInstance& instance) const override;
  bool IsBackVisible(const BlockInstance& instance) const override;
  bool IsRightVisible(const BlockInstance& instance) const override;
  bool IsLeftVisible(const BlockInstance& instance) const override;

 private:
  static bool IsOpenToward(const BlockInstance& instance, CubeSide side);
};
