#include "blocks/NetherPortalBlock.h"

#include "blocks/ShapedVariant.h"

Block* NetherPortalBlock::InitBlock(const AtlasRectangles& rects) {
  ShapedTypeData{ID, {{"Nether Portal", {{ShapedVariant::ALL, "portal"}}}}, BlockMaterial::Portal}.Fill(
      *this, rects);
  return this;
}

bool NetherPortalBlock::IsSolid() const {
  return false;
}

bool NetherPortalBlock::IsOpenToward(const BlockInstance& instance, CubeSide side) {
  const DataBlock next = Neighbour(instance, side);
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
