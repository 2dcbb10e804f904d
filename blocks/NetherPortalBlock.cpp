/*
 * Decides which faces of a portal cell are drawn. The six side tests all go through IsOpenToward,
 * which looks at the one neighbour on that side.
 */
#include "blocks/NetherPortalBlock.h"

bool NetherPortalBlock::IsSolid() const {
  return false;
}

bool NetherPortalBlock::IsOpenToward(const BlockInstance& instance, CubeSide side) {
  const DataBlock next = Neighbour(instance, side);
  // Without the type test, neighbouring portal cells that are see-through would draw their shared
  // faces. An empty cell has no block, so the cast gives null and IsAlpha decides.
  return dynamic_cast<const NetherPortalBlock*>(next.block()) == nullptr && next.IsAlpha();
}

bool NetherPortalBlock::IsFrontVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Front);
}
bool NetherPortalBlock::IsBackVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Back);
}
bool NetherPortalBlock::IsRightVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Right);
}
bool NetherPortalBlock::IsLeftVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Left);
}
bool NetherPortalBlock::IsTopVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Top);
}
bool NetherPortalBlock::IsBottomVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Bottom);
}
