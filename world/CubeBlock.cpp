/*
 * Builds the mesh faces of full-cube blocks and answers ray and character contact tests with a
 * one-cell box. Build first gets a six-bit set of visible sides, then adds a face and a topology
 * entry for each set bit. The set comes from the precomputed neighbourhood when there is one,
 * otherwise from the six per-side tests, and both routes must agree. Bit numbers, vertex lists and
 * normals all share CubeSide order.
 */
#include "world/CubeBlock.h"

#include "world/Chunk.h"
#include "world/ChunkNeighbourhood.h"
#include "world/FaceVisibility.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

// The argument is ignored: a plain cube stores data 0.
DataBlock CubeBlock::CreateBlockData(uint8_t) const {
  return DataBlock(id, 0);
}

void CubeBlock::AddFace(MeshBuilder& builder, const BlockInstance& instance, BlockMaterial material,
                        const glm::vec3& normal, const std::array<glm::vec3, 4>& corners,
                        const engine::Rect& rect) {
  builder.AddFace(material, normal, corners, instance.localPos, rect);
}

void CubeBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  // Without metas there is no material or texture to draw with, and the lookup below would have
  // nothing to index.
  if (_blockMetas.empty()) return;
  // Most cells of a solid mass have no visible side: they return before any other lookup.
  const int sides = VisibleSides(instance);
  if (sides == 0) return;
  const BlockDirection direction = instance.data.direction();
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  const auto& vertices = GetBlockVertices(instance.data);
  const auto& normals = GetBlockNormals(instance.data);
  for (int i = 0; i < 6; ++i) {
    // Bit i stands for side i: a value of 17 (bits 0 and 4) draws only the front and top.
    if ((sides >> i & 1) == 0) continue;
    AddFace(builder, instance, meta.material, normals[i], vertices[i],
            meta.faces[GetFaceTextureIndex(direction, static_cast<CubeSide>(i))]);
    builder.topology.emplace_back(instance.localPos, static_cast<BlockTopologyType>(i), 4, true);
  }
}

int CubeBlock::VisibleSides(const BlockInstance& instance) const {
  // The quick route needs both the gathered neighbourhood and the chunk, which the bottom test
  // reads. A forced build takes the per-side tests even when both are present.
  if (instance.around == nullptr || instance.chunk == nullptr || instance.forceBuild)
    return VisibleSidesOneByOne(instance);
  // The same answers as the six side tests below, from plain arrays: a chunk build asks this for every
  // cell, and six virtual tests crossing chunk borders per cell cost more than the faces drawn.
  int sides = instance.around->SeeThroughSides(instance.localPos);
  // Below the grid the neighbourhood reads as the empty cell, which is see-through, so the lowest
  // layer would otherwise draw its undersides. Bottom is bit 5: 48 becomes 16.
  if (IsGridBottom(instance)) sides &= ~(1 << static_cast<int>(CubeSide::Bottom));
  return sides;
}

int CubeBlock::VisibleSidesOneByOne(const BlockInstance& instance) const {
  int sides = 0;
  for (int i = 0; i < 6; ++i)
    sides |= static_cast<int>(IsFaceVisible(static_cast<CubeSide>(i), instance)) << i;
  return sides;
}

std::optional<Raycast> CubeBlock::GetIntersectionOfRay(const MapData&, Vector3i cell, DataBlock,
                                                       const engine::Ray& ray) const {
  // A cell spans from its integer corner to one unit further on each axis: cell (3, 0, 2) covers
  // (3, 0, 2) to (4, 1, 3).
  const glm::vec3 min(cell);
  return Block::GetIntersectionOfRay(engine::AABB(min, min + glm::vec3(1.0f)), ray);
}

std::optional<Contact> CubeBlock::GetContactBlockCharacter(Vector3i cell, DataBlock,
                                                           const CharacterCollider& collider) const {
  const glm::vec3 min(cell);
  return Block::GetContactBlockCharacter(min, min + glm::vec3(1.0f), collider);
}

bool CubeBlock::IsSolid() const {
  return true;
}

bool CubeBlock::IsHiddenWhenEnclosed() const {
  return true;
}

// Build holds the returned reference through its face loop, so it must name storage that outlives
// the call.
const Box::FaceVertices& CubeBlock::GetBlockVertices(DataBlock) const {
  return Box::unitVertices;
}

const std::array<glm::vec3, 6>& CubeBlock::GetBlockNormals(DataBlock) const {
  return Box::normals;
}

// Gives the slot in a meta's faces. Top and bottom ignore the direction, while the four sides are
// permuted by it: the front side takes slot 1 for FORWARD and slot 2 for RIGHT.
int CubeBlock::GetFaceTextureIndex(BlockDirection direction, CubeSide side) const {
  if (side == CubeSide::Top) return 4;
  if (side == CubeSide::Bottom) return 5;
  // Rows FORWARD, RIGHT, BACKWARD, LEFT; columns Front, Back, Right, Left.
  static constexpr int TABLE[4][4] = {{1, 0, 3, 2}, {2, 3, 1, 0}, {0, 1, 2, 3}, {3, 2, 0, 1}};
  const int d = static_cast<int>(direction);
  const int s = static_cast<int>(side);
  // A direction outside the four rows falls back to slot 0 instead of reading past the table.
  return d >= 0 && d < 4 && s < 4 ? TABLE[d][s] : 0;
}

DataBlock CubeBlock::Neighbour(const BlockInstance& instance, CubeSide side) {
  // Without a chunk or map the neighbour counts as empty, so a block built on its own shows all
  // its sides.
  if (instance.chunk == nullptr || instance.mapData == nullptr) return DataBlock::blank;
  return instance.chunk->GetAdjacentBlock(*instance.mapData, instance.index, side);
}

bool CubeBlock::IsFrontVisible(const BlockInstance& instance) const {
  return Neighbour(instance, CubeSide::Front).IsAlpha();
}
bool CubeBlock::IsBackVisible(const BlockInstance& instance) const {
  return Neighbour(instance, CubeSide::Back).IsAlpha();
}
bool CubeBlock::IsRightVisible(const BlockInstance& instance) const {
  return Neighbour(instance, CubeSide::Right).IsAlpha();
}
bool CubeBlock::IsLeftVisible(const BlockInstance& instance) const {
  return Neighbour(instance, CubeSide::Left).IsAlpha();
}
bool CubeBlock::IsTopVisible(const BlockInstance& instance) const {
  return Neighbour(instance, CubeSide::Top).IsAlpha();
}
bool CubeBlock::IsBottomVisible(const BlockInstance& instance) const {
  // Tested before the neighbour, because the read below the grid returns the blank cell and would
  // make the face visible.
  if (IsGridBottom(instance)) return false;
  return Neighbour(instance, CubeSide::Bottom).IsAlpha();
}

// True only for cells in the lowest layer of the lowest chunks; without a chunk it is false, so a
// lone block keeps its bottom face.
bool CubeBlock::IsGridBottom(const BlockInstance& instance) {
  return instance.chunk != nullptr && instance.localPos.y == 0 && instance.chunk->position.y == 0;
}

bool CubeBlock::IsFaceVisible(CubeSide side, const BlockInstance& instance) const {
  return IsFaceVisibleBySide(*this, side, instance);
}
