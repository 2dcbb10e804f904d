/*
 * Draws a cube whose side faces are split at half height. The quads are prepared once and shared
 * by all cells; Build then skips hidden sides and emits the rest quad by quad, moved to the cell's
 * position.
 */
#include "blocks/DoubleSlabBlock.h"

#include "world/MeshBuilder.h"

const std::array<std::vector<QuadFace>, 6>& DoubleSlabBlock::vertices() {
  static const std::array<std::vector<QuadFace>, 6> quads = [] {
    std::array<std::vector<QuadFace>, 6> q{{
        {QuadFace({1, 0.5f, 1}, {0, 1, 1}, CubeSide::Front),
         QuadFace({1, 0, 1}, {0, 0.5f, 1}, CubeSide::Front)},
        {QuadFace({0, 0.5f, 0}, {1, 1, 0}, CubeSide::Back),
         QuadFace({0, 0, 0}, {1, 0.5f, 0}, CubeSide::Back)},
        {QuadFace({1, 0.5f, 0}, {1, 1, 1}, CubeSide::Right),
         QuadFace({1, 0, 0}, {1, 0.5f, 1}, CubeSide::Right)},
        {QuadFace({0, 0.5f, 1}, {0, 1, 0}, CubeSide::Left),
         QuadFace({0, 0, 1}, {0, 0.5f, 0}, CubeSide::Left)},
        {QuadFace({1, 1, 1}, {0, 1, 0}, CubeSide::Top)},
        {QuadFace({0, 0, 1}, {1, 0, 0}, CubeSide::Bottom)},
    }};
    // Must run before the quads are shared, because Build reads their vertices directly and does
    // not compute them.
    for (auto& side : q)
      for (QuadFace& f : side) f.ToVerticesAndIndices();
    return q;
  }();
  return quads;
}

Block* DoubleSlabBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock DoubleSlabBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data & 7);
  return cell;
}

void DoubleSlabBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  const BlockDirection direction = instance.data.direction();
  const auto& quads = vertices();
  const glm::vec3 p = instance.localPos;
  for (int s = 0; s < 6; ++s) {
    const auto side = static_cast<CubeSide>(s);
    // Visibility is decided per side, so both halves appear or vanish together.
    if (!IsFaceVisible(side, instance)) continue;
    const engine::Rect& rect = meta.faces[GetFaceTextureIndex(direction, side)];
    for (const QuadFace& q : quads[s]) {
      builder.AddFaceIndices(meta.material);
      builder.AddFaceNormal(Box::normals[s]);
      builder.AddVertices(q.vertices, p);
      builder.topology.emplace_back(instance.localPos, static_cast<BlockTopologyType>(s), 4, true);
      for (const glm::vec3& v : q.vertices) {
        // Texture coordinates come from the position within the cell, before p is added. An upper
        // side quad has y from 0.5 to 1 and so shows the upper half of the tile.
        const glm::vec2 uv = s < 2 ? glm::vec2(v.x, v.y) : s < 4 ? glm::vec2(v.z, v.y) : glm::vec2(v.x, v.z);
        builder.AddTexCoord(uv, rect);
      }
    }
  }
}
