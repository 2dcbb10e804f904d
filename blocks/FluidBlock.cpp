/*
 * Draws a fluid cell face by face and lets rays and characters pass through it. For each side
 * Build asks IsFaceVisible, which leads to the overridable side tests; these share IsOpenToward,
 * which reads the neighbour through the chunk and map. Shape and normals come from virtual
 * getters, so a derived fluid can change them without replacing Build.
 */
#include "blocks/FluidBlock.h"

#include "world/Chunk.h"
#include "world/FaceVisibility.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

Block* FluidBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock FluidBlock::CreateBlockData(uint8_t) const {
  return DataBlock(id, 0);
}

void FluidBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  const auto& vertices = GetBlockVertices(instance.data);
  const auto& normals = GetBlockNormals(instance.data);
  // One number serves as the CubeSide, the index into vertices, normals and faces, and the
  // topology type, so these orders must stay in step.
  for (int i = 0; i < 6; ++i) {
    if (!IsFaceVisible(static_cast<CubeSide>(i), instance)) continue;
    builder.AddFaceIndices(meta.material);
    builder.AddFaceNormal(normals[i]);
    builder.AddVertices(vertices[i], instance.localPos);
    builder.AddTexCoords(meta.faces[i]);
    // Written only for a drawn face, so each entry stands for the four vertices just added; a
    // skipped side leaves no entry.
    builder.topology.emplace_back(instance.localPos, static_cast<BlockTopologyType>(i), 4, true);
  }
}

std::optional<Raycast> FluidBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                        const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> FluidBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                            const CharacterCollider&) const {
  return std::nullopt;
}

bool FluidBlock::IsSolid() const {
  return false;
}

BlockFamily FluidBlock::family() const {
  return BlockFamily::Fluid;
}

// Handed out by reference: an override must return storage that outlives the call, as the static
// unit cube does.
const Box::FaceVertices& FluidBlock::GetBlockVertices(DataBlock) const {
  return Box::unitVertices;
}

const std::array<glm::vec3, 6>& FluidBlock::GetBlockNormals(DataBlock) const {
  return Box::normals;
}

bool FluidBlock::IsOpenToward(const BlockInstance& instance, CubeSide side) {
  // With no chunk or map there is no neighbour to read, so the side counts as open.
  if (instance.chunk == nullptr || instance.mapData == nullptr) return true;
  const DataBlock next = instance.chunk->GetAdjacentBlock(*instance.mapData, instance.index, side);
  // The fluid test does not compare ids, so two different fluids side by side also hide their
  // shared face.
  return !next.IsFluid() && next.IsAlpha();
}

bool FluidBlock::IsFrontVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Front);
}
bool FluidBlock::IsBackVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Back);
}
bool FluidBlock::IsRightVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Right);
}
bool FluidBlock::IsLeftVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Left);
}
bool FluidBlock::IsTopVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Top);
}
bool FluidBlock::IsBottomVisible(const BlockInstance& instance) const {
  // Both heights must be 0: a cell at local y 0 in a higher chunk still has a neighbour below and
  // asks it.
  if (instance.chunk != nullptr && instance.localPos.y == 0 && instance.chunk->position.y == 0) return false;
  return IsOpenToward(instance, CubeSide::Bottom);
}

bool FluidBlock::IsFaceVisible(CubeSide side, const BlockInstance& instance) const {
  return IsFaceVisibleBySide(*this, side, instance);
}
