/*
 * Draws the piston head as a plate and a stick, both one cell below the head's own cell, and lets
 * rays and characters pass. Visibility, direction and variant still come from the original
 * instance; only the drawing position changes.
 */
#include "blocks/PistonHeadBaseBlock.h"

#include "world/MeshBuilder.h"

const Box PistonHeadBaseBlock::headBox{{0, 0.75f, 0}, {1, 1, 1}};
const Box::FaceVertices PistonHeadBaseBlock::headVertices = PistonHeadBaseBlock::headBox.vertices();
const Box PistonHeadBaseBlock::stickBox{{0.375f, -0.25f, 0.375f}, {0.625f, 0.75f, 0.625f}};

Block* PistonHeadBaseBlock::InitBlock(const AtlasRectangles&) {
  for (BlockMeta& meta : _blockMetas) {
    for (int i = 0; i < 4; ++i) {
      // Must come before the height is cut, since the shift needs the full height: y 0 and height
      // 1 become y 0.75 and height 0.25, the part the base leaves out.
      meta.faces[i].y += 0.75f * meta.faces[i].height;
      meta.faces[i].height *= 0.25f;
    }
  }
  return this;
}

void PistonHeadBaseBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  const BlockDirection direction = instance.data.direction();
  // One cell down, the plate fills 0.75 to 1 there, directly on top of a base 0.75 high.
  const LocalPosition lowered = instance.localPos - Vector3i(0, 1, 0);
  // At local y 0 the lowered position is -1, outside the chunk, so the topology entries keep the
  // head's own cell while the geometry is still lowered.
  const LocalPosition runPos = lowered.Check() ? lowered : instance.localPos;
  BlockInstance drawn = instance;
  drawn.localPos = lowered;
  const auto& normals = GetBlockNormals(instance.data);
  for (int i = 0; i < 6; ++i) {
    const auto side = static_cast<CubeSide>(i);
    if (!IsFaceVisible(side, instance)) continue;
    AddFace(builder, drawn, meta.material, normals[i], headVertices[i],
            meta.faces[GetFaceTextureIndex(direction, side)]);
    builder.topology.emplace_back(runPos, static_cast<BlockTopologyType>(i), 4, true);
  }
  builder.AddBox(stickBox, lowered, meta.material, meta.faces[4]);
  // Corrects the position of the entry belonging to the stick, so it must directly follow AddBox.
  builder.topology.back().pos = runPos;
}

std::optional<Raycast> PistonHeadBaseBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                                 const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> PistonHeadBaseBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                                     const CharacterCollider&) const {
  return std::nullopt;
}

bool PistonHeadBaseBlock::IsAlpha() const {
  return true;
}

// The same plate that Build draws, so callers of this getter see the same shape.
const Box::FaceVertices& PistonHeadBaseBlock::GetBlockVertices(DataBlock) const {
  return headVertices;
}
