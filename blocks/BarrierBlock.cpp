/*
 * Adds nothing to the mesh and reports its own block family.
 */
#include "blocks/BarrierBlock.h"

void BarrierBlock::Build(MeshBuilder&, BlockInstance&) const {}

BlockFamily BarrierBlock::family() const {
  return BlockFamily::Barrier;
}
