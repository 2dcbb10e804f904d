/*
 * Emits one constant mesh for fire and answers the ray, contact, solidity and glow queries with
 * constants. The four static tables describe the same eight quads in the same order: entry i of
 * vertices, normals and texCoords belongs to one corner, and indices joins each group of four into
 * two triangles. Build copies them at the cell's position with the variant's material and face 0.
 */
#include "blocks/FireBlock.h"

#include "world/MeshBuilder.h"

namespace {

// One over the square root of two: (0, H, H) has squared length 0.5 + 0.5 = 1.
constexpr float H = 0.70710678f;

// Spreads one value per quad over its four corners: entries 0 to 3 take per[0], entries 4 to 7
// take per[1].
template <class T, size_t N>
std::array<T, N * 4> EachFourTimes(const std::array<T, N>& per) {
  std::array<T, N * 4> out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = per[i / 4];
  return out;
}

}  // namespace

// Each row is one quad, its corners running bottom, top, top, bottom. texCoords relies on that
// order, and normals on the order of the rows.
const std::array<glm::vec3, 32> FireBlock::vertices{{
    {1, 0, 1},    {1, 1, 1},    {0, 1, 1},    {0, 0, 1},     //
    {0, 0, 0},    {0, 1, 0},    {1, 1, 0},    {1, 0, 0},     //
    {1, 0, 0},    {1, 1, 0},    {1, 1, 1},    {1, 0, 1},     //
    {0, 0, 1},    {0, 1, 1},    {0, 1, 0},    {0, 0, 0},     //
    {1, 0, 0.8f}, {1, 1, 0.2f}, {0, 1, 0.2f}, {0, 0, 0.8f},  //
    {0, 0, 0.2f}, {0, 1, 0.8f}, {1, 1, 0.8f}, {1, 0, 0.2f},  //
    {0.8f, 0, 0}, {0.2f, 1, 0}, {0.2f, 1, 1}, {0.8f, 0, 1},  //
    {0.2f, 0, 1}, {0.8f, 1, 1}, {0.8f, 1, 0}, {0.2f, 0, 0},  //
}};

const std::array<glm::vec3, 32> FireBlock::normals = EachFourTimes(std::array<glm::vec3, 8>{{
    {0, 0, 1},
    {0, 0, -1},
    {1, 0, 0},
    {-1, 0, 0},
    {0, H, H},
    {0, H, -H},
    {H, H, 0},
    {-H, H, 0},
}});

const std::array<glm::vec2, 32> FireBlock::texCoords = [] {
  std::array<glm::vec2, 32> uv;
  for (size_t i = 0; i < uv.size(); i += 4) {
    uv[i] = {0, 0};
    uv[i + 1] = {0, 1};
    uv[i + 2] = {1, 1};
    uv[i + 3] = {1, 0};
  }
  return uv;
}();

// Quad q owns vertices 4q to 4q + 3 and index slots 6q to 6q + 5; the last, q = 7, uses vertices
// 28 to 31 and slots 42 to 47.
const std::array<int, 48> FireBlock::indices = [] {
  std::array<int, 48> out;
  for (int q = 0; q < 8; ++q) {
    const auto t = MeshBuilder::Triangulate(4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3);
    for (int k = 0; k < 6; ++k) out[6 * q + k] = t[k];
  }
  return out;
}();

void FireBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[GetBlockMetaIndex(instance)];
  builder.AddIndices(indices, meta.material);
  builder.AddVertices(vertices, instance.localPos);
  builder.AddNormals(normals);
  builder.AddTexCoords(texCoords, meta.faces[0]);
  // The 32 must equal the number of vertices added above.
  builder.topology.emplace_back(instance.localPos, BlockTopologyType::Vertex, 32, true);
}

std::optional<Raycast> FireBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                       const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> FireBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                           const CharacterCollider&) const {
  return std::nullopt;
}

bool FireBlock::IsSolid() const {
  return false;
}

int FireBlock::Glow() const {
  return 15;
}
