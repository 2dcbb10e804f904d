/*
 * Decides the four side faces of coloured glass by looking at the neighbour on that side, through
 * one shared test.
 */
#include "blocks/StainedGlassBlock.h"

bool StainedGlassBlock::IsOpenToward(const BlockInstance& instance, CubeSide side) {
  const DataBlock next = Neighbour(instance, side);
  // The test is on the type, so colour plays no part. A null block fails the cast and leaves the
  // answer to IsAlpha.
  return dynamic_cast<const StainedGlassBlock*>(next.block()) == nullptr && next.IsAlpha();
}

bool StainedGlassBlock::IsFrontVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Front);
}
bool StainedGlassBlock::IsBackVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Back);
}
bool StainedGlassBlock::IsRightVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Right);
}
bool StainedGlassBlock::IsLeftVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Left);
}
