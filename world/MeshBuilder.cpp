#include "world/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "world/BlockDirectionUtils.h"

namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

uint8_t LightByte(float level) {
  return static_cast<uint8_t>(std::lround(std::clamp(level * 17.0f, 0.0f, 255.0f)));
}

}  // namespace

void MeshBuilder::Clear() {
  vertices.clear();
  normals.clear();
  texCoords.clear();
  topology.clear();
  for (auto& list : indices) list.clear();
  refusedFaces = 0;
}

engine::Color32 MeshBuilder::LightColor(float blockLight, float sunLight) {
  return {LightByte(blockLight), LightByte(sunLight), 0, 0};
}

std::unique_ptr<engine::Mesh> MeshBuilder::ToMesh(std::unique_ptr<engine::Mesh> mesh) const {
  if (refusedFaces > 0)
    engine::Log::Warning("MeshBuilder", std::to_string(refusedFaces) + " faces named no block material");
  if (vertices.empty()) return nullptr;
  if (!mesh) mesh = std::make_unique<engine::Mesh>();
  mesh->Clear();
  mesh->MarkDynamic();
  mesh->vertices = vertices;
  mesh->normals = normals;
  mesh->uv = texCoords;
  int count = 0;
  for (const auto& list : indices) count += list.empty() ? 0 : 1;
  mesh->subMeshCount(count);
  int sub = 0;
  for (const auto& list : indices)
    if (!list.empty()) mesh->SetTriangles(list, sub++);
  return mesh;
}

std::unique_ptr<engine::Mesh> MeshBuilder::MoveToMesh() {
  if (refusedFaces > 0)
    engine::Log::Warning("MeshBuilder", std::to_string(refusedFaces) + " faces named no block material");
  if (vertices.empty()) return nullptr;
  auto mesh = std::make_unique<engine::Mesh>();
  mesh->MarkDynamic();
  // A list reserved well past what was drawn gives its spare room back before the mesh keeps it.
  const auto fit = [](auto& list) {
    if (list.capacity() > list.size() + list.size() / 4) list.shrink_to_fit();
  };
  fit(vertices), fit(normals), fit(texCoords);
  if (colors.size() == vertices.size()) mesh->colors = std::move(colors);
  mesh->vertices = std::move(vertices);
  mesh->normals = std::move(normals);
  mesh->uv = std::move(texCoords);
  int count = 0;
  for (const auto& list : indices) count += list.empty() ? 0 : 1;
  mesh->subMeshCount(count);
  int sub = 0;
  for (auto& list : indices)
    if (!list.empty()) mesh->SetTriangles(std::move(list), sub++);
  Clear();
  return mesh;
}

bool MeshBuilder::ApplyColors(engine::Mesh& mesh) const {
  if (colors.size() != mesh.vertices.size()) return false;
  mesh.colors = colors;
  return true;
}

void MeshBuilder::AddFace(BlockMaterial material, const glm::vec3& normal,
                          const std::array<glm::vec3, 4>& corners, const glm::vec3& pos,
                          const engine::Rect& rect) {
  AddFaceIndices(material);
  // Plain appends: resizing by four would value-initialise through a library call per face.
  for (const glm::vec3& corner : corners) vertices.push_back(corner + pos);
  for (int i = 0; i < 4; ++i) normals.push_back(normal);
  texCoords.push_back({rect.xMin(), rect.yMin()});
  texCoords.push_back({rect.xMin(), rect.yMax()});
  texCoords.push_back({rect.xMax(), rect.yMax()});
  texCoords.push_back({rect.xMax(), rect.yMin()});
}

void MeshBuilder::AddVertices(std::span<const glm::vec3> vs, const glm::vec3& pos) {
  for (const auto& v : vs) vertices.push_back(v + pos);
}

void MeshBuilder::AddVertices(std::span<const glm::vec3> vs, const glm::vec3& pos, BlockDirection dir) {
  for (const auto& v : vs) vertices.push_back(BlockDirectionUtils::TransformBlockVertex(v, dir) + pos);
}

void MeshBuilder::AddNormals(std::span<const glm::vec3> ns) {
  normals.insert(normals.end(), ns.begin(), ns.end());
}

void MeshBuilder::AddNormals(const glm::vec3& n, int count) {
  for (int i = 0; i < count; ++i) normals.push_back(n);
}

void MeshBuilder::AddNormals(std::span<const glm::vec3> ns, BlockDirection dir) {
  for (const auto& n : ns) normals.push_back(BlockDirectionUtils::TransformVector(n, dir));
}

void MeshBuilder::AddNormals(const glm::vec3& n, int count, BlockDirection dir) {
  if (count <= 0) return;
  AddNormals(BlockDirectionUtils::TransformVector(n, dir), count);
}

void MeshBuilder::AddInvNormals(std::span<const glm::vec3> ns) {
  for (const auto& n : ns) normals.push_back(-n);
}

void MeshBuilder::AddTexCoords(const engine::Rect& r) {
  texCoords.push_back({r.xMin(), r.yMin()});
  texCoords.push_back({r.xMin(), r.yMax()});
  texCoords.push_back({r.xMax(), r.yMax()});
  texCoords.push_back({r.xMax(), r.yMin()});
}

void MeshBuilder::AddTexCoords(std::span<const glm::vec2> uvs) {
  texCoords.insert(texCoords.end(), uvs.begin(), uvs.end());
}

void MeshBuilder::AddTexCoords(std::span<const glm::vec2> uvs, const engine::Rect& r) {
  for (const auto& uv : uvs) AddTexCoord(uv, r);
}

void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r) {
  texCoords.push_back({Lerp(r.xMin(), r.xMax(), uv.x), Lerp(r.yMin(), r.yMax(), uv.y)});
}

void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r, BlockDirection dir) {
  const glm::vec3 p = BlockDirectionUtils::TransformBlockVertex({uv.x, 0.0f, uv.y}, dir);
  AddTexCoord({p.x, p.z}, r);
}

void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r, int fliped) {
  if (fliped != 1) return AddTexCoord(uv, r);
  texCoords.push_back({Lerp(r.xMax(), r.xMin(), uv.x), Lerp(r.yMin(), r.yMax(), uv.y)});
}

std::vector<uint32_t>* MeshBuilder::Slot(int materialIndex) {
  if (materialIndex == -1) return nullptr;
  // Only the block materials have a material to draw with; anything else would leave a sub-mesh that no
  // material list can dress.
  if (materialIndex < 0 || materialIndex >= BLOCK_MATERIAL_COUNT) {
    ++refusedFaces;
    return nullptr;
  }
  return &indices[materialIndex];
}

void MeshBuilder::Reserve(int faces) {
  if (faces <= 0) return;
  const auto more = static_cast<std::size_t>(faces);
  vertices.reserve(vertices.size() + 4 * more);
  normals.reserve(normals.size() + 4 * more);
  texCoords.reserve(texCoords.size() + 4 * more);
  topology.reserve(topology.size() + more);
}

void MeshBuilder::AddFaceIndices(int materialIndex) {
  auto* list = Slot(materialIndex);
  if (!list) return;
  const auto n = static_cast<uint32_t>(vertices.size());
  list->insert(list->end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

void MeshBuilder::AddIndices(std::span<const int> newIndices, BlockMaterial material) {
  auto* list = Slot(static_cast<int>(material));
  if (!list) return;
  const auto n = static_cast<uint32_t>(vertices.size());
  for (int i : newIndices) list->push_back(n + static_cast<uint32_t>(i));
}

void MeshBuilder::AddInvIndices(std::span<const int> newIndices, BlockMaterial material) {
  auto* list = Slot(static_cast<int>(material));
  if (!list) return;
  const auto n = static_cast<uint32_t>(vertices.size());
  for (auto it = newIndices.rbegin(); it != newIndices.rend(); ++it)
    list->push_back(n + static_cast<uint32_t>(*it));
}

std::array<int, 6> MeshBuilder::Triangulate(int i1, int i2, int i3, int i4) {
  return {i1, i2, i3, i1, i3, i4};
}

std::array<int, 12> MeshBuilder::Triangulate(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8) {
  return {i1, i2, i3, i1, i3, i4, i5, i6, i7, i5, i7, i8};
}

std::array<int, 18> MeshBuilder::Triangulate(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8,
                                             int i9, int i10, int i11, int i12) {
  return {i1, i2, i3, i1, i3, i4, i5, i6, i7, i5, i7, i8, i9, i10, i11, i9, i11, i12};
}

void MeshBuilder::AddBoxSide(const Box& box, const glm::vec3& pos, int material, const engine::Rect& rect,
                             int side, bool rotateTopBottom) {
  AddFaceIndices(material);
  for (const glm::vec3& c : Box::unitVertices[side]) {
    const glm::vec3 p(Lerp(box.min.x, box.max.x, c.x), Lerp(box.min.y, box.max.y, c.y),
                      Lerp(box.min.z, box.max.z, c.z));
    vertices.push_back(pos + p);
    const auto s = static_cast<CubeSide>(side);
    if (s == CubeSide::Front || s == CubeSide::Back)
      AddTexCoord({p.x, p.y}, rect);
    else if (s == CubeSide::Right || s == CubeSide::Left)
      AddTexCoord({p.z, p.y}, rect);
    else if (rotateTopBottom)
      AddTexCoord({p.x, p.z}, rect, BlockDirection::RIGHT);
    else
      AddTexCoord({p.x, p.z}, rect);
  }
  AddFaceNormal(Box::normals[side]);
}

void MeshBuilder::AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material,
                         const engine::Rect& face) {
  for (int s = 0; s < 6; ++s) AddBoxSide(box, blockPos, static_cast<int>(material), face, s, false);
  topology.emplace_back(blockPos, BlockTopologyType::Vertex, 24, true);
}

void MeshBuilder::AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material,
                         const engine::Rect& face, const engine::Rect& borderFace) {
  const glm::vec3 size = box.size();
  // The thin axis: x on ties, then y.
  const int thin = (size.x <= size.y && size.x <= size.z) ? 0 : (size.y <= size.z ? 1 : 2);
  for (int s = 0; s < 6; ++s) {
    const auto side = static_cast<CubeSide>(s);
    bool large = false;
    if (side == CubeSide::Right || side == CubeSide::Left) large = thin == 0;
    if (side == CubeSide::Front || side == CubeSide::Back) large = thin == 2;
    if (side == CubeSide::Top || side == CubeSide::Bottom) large = thin == 1;
    AddBoxSide(box, blockPos, static_cast<int>(material), large ? face : borderFace, s, thin == 2);
  }
  topology.emplace_back(blockPos, BlockTopologyType::Vertex, 24, true);
}

void MeshBuilder::AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material,
                         const engine::Rect& face, CubeSide side) {
  const glm::vec3 size = box.size();
  AddBoxSide(box, blockPos, static_cast<int>(material), face, static_cast<int>(side), size.x > size.z);
  topology.emplace_back(blockPos, BlockTopologyType::Vertex, 4, true);
}
