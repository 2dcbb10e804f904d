/*
 * Draws two crossing quads per cell from shared static tables and answers the ray, contact and
 * light queries for a shape that blocks nothing. Build emits the same eight vertices twice, first
 * with plain indices and normals, then with the inverted ones, so each side has its own lighting.
 */
#include "blocks/CrossBlock.h"

#include <cmath>

#include "world/MeshBuilder.h"

namespace {
constexpr float H = 0.70710678f;
}

// Entries 0 to 3 span the plane x = z, 4 to 7 the plane x + z = 1. The normals and texCoords
// tables pair with these by index.
const std::array<glm::vec3, 8> CrossBlock::vertices{
    {{1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 0, 1}}};
const std::array<glm::vec3, 8> CrossBlock::normals{
    {{-H, 0, H}, {-H, 0, H}, {-H, 0, H}, {-H, 0, H}, {H, 0, H}, {H, 0, H}, {H, 0, H}, {H, 0, H}}};
const std::array<glm::vec2, 8> CrossBlock::texCoords{
    {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}}};
const std::array<int, 12> CrossBlock::indices = MeshBuilder::Triangulate(0, 1, 2, 3, 4, 5, 6, 7);

Block* CrossBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock CrossBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  // Keeps the low three bits: data 9 gives category 1.
  cell.category(data & 7);
  return cell;
}

void CrossBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  // Without metas there is nothing to index, so the cell draws nothing.
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  const engine::Rect& rect = meta.faces[0];
  const glm::vec3 p = instance.localPos;

  builder.AddIndices(indices, meta.material);
  builder.AddVertices(vertices, p);
  builder.AddNormals(normals);
  builder.AddTexCoords(texCoords, rect);
  // One entry covers the eight vertices just added, not one quad.
  builder.topology.emplace_back(instance.localPos, BlockTopologyType::FrontFace, 8, true);

  builder.AddInvIndices(indices, meta.material);
  builder.AddVertices(vertices, p);
  builder.AddInvNormals(normals);
  builder.AddTexCoords(texCoords, rect);
  builder.topology.emplace_back(instance.localPos, BlockTopologyType::BackFace, 8, true);
}

std::optional<Raycast> CrossBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                        const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> CrossBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                            const CharacterCollider&) const {
  return std::nullopt;
}

bool CrossBlock::IsSolid() const {
  return false;
}

int CrossBlock::LightStep() const {
  return 1;
}

float CrossBlock::Solidness() const {
  return 0.0f;
}
