/*
 * Shapes the piston base as a shortened cube, crops its side textures to match and decides which
 * sides its neighbours hide.
 */
#include "blocks/PistonBaseBlock.h"

const Box PistonBaseBlock::bottomBox{{0, 0, 0}, {1, 0.75f, 1}};
// Computed from bottomBox during static initialization, so it must stay defined after it.
const Box::FaceVertices PistonBaseBlock::bottomVertices = PistonBaseBlock::bottomBox.vertices();

Block* PistonBaseBlock::InitBlock(const AtlasRectangles&) {
  for (BlockMeta& meta : _blockMetas)
    for (int i = 0; i < 4; ++i) meta.faces[i].height *= 0.75f;
  return this;
}

DataBlock PistonBaseBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data & 7);
  cell.blockData1(data >> 3);
  return cell;
}

bool PistonBaseBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& PistonBaseBlock::GetBlockVertices(DataBlock) const {
  return bottomVertices;
}

bool PistonBaseBlock::IsSideOpen(const BlockInstance& instance, CubeSide side) {
  const DataBlock next = Neighbour(instance, side);
  // The id is tested separately because a base reports IsAlpha as true and would otherwise count
  // as open.
  return next.blockId != PISTON_ID && next.IsAlpha();
}

bool PistonBaseBlock::IsFrontVisible(const BlockInstance& instance) const {
  return IsSideOpen(instance, CubeSide::Front);
}
bool PistonBaseBlock::IsBackVisible(const BlockInstance& instance) const {
  return IsSideOpen(instance, CubeSide::Back);
}
bool PistonBaseBlock::IsRightVisible(const BlockInstance& instance) const {
  return IsSideOpen(instance, CubeSide::Right);
}
bool PistonBaseBlock::IsLeftVisible(const BlockInstance& instance) const {
  return IsSideOpen(instance, CubeSide::Left);
}
// The top lies at 0.75, below the cell's ceiling, so a block above does not cover it.
bool PistonBaseBlock::IsTopVisible(const BlockInstance&) const {
  return true;
}
