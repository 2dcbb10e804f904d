/*
 * Collects chunk geometry in parallel lists and turns it into a mesh with one sub-mesh per used
 * material slot. Cube faces enter through AddFace, straight into the lists or by way of an open
 * FaceBatch; other shapes combine the Add calls, and AddBox builds on them side by side. Index
 * calls outside the batch go through Slot, which first flushes the batch, so that offsets count
 * from the full vertex list. Nothing checks that the vertex, normal and texture-coordinate lists
 * grow in step, so callers must add matching counts. At the end ToMesh copies the lists or
 * MoveToMesh moves them out, and ApplyColors can put the light colours on a mesh afterwards.
 */
#include "world/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "world/BlockDirectionUtils.h"

namespace {

// The factor is clamped, so the result never leaves the range between a and b. The ends may come
// in falling order, which the mirrored AddTexCoord uses.
float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Level 15 gives 255 and an average of 7.5 gives 127.5, rounded to 128. Levels above 15 stay at
// 255 instead of wrapping in the byte.
uint8_t LightByte(float level) {
  return static_cast<uint8_t>(std::lround(std::clamp(level * 17.0f, 0.0f, 255.0f)));
}

}  // namespace

// Registering in batch_ is what sends AddFace here. The builder must outlive the batch, as the
// destructor writes to it.
MeshBuilder::FaceBatch::FaceBatch(MeshBuilder& builder) : builder_(builder) {
  builder_.FlushFaces();
  builder_.batch_ = this;
}

// Held faces are appended at the end of the scope; after that AddFace writes to the lists directly
// again.
MeshBuilder::FaceBatch::~FaceBatch() {
  Flush();
  builder_.batch_ = nullptr;
}

void MeshBuilder::FaceBatch::Add(BlockMaterial material, const glm::vec3& normal,
                                 const std::array<glm::vec3, 4>& corners, const glm::vec3& pos,
                                 const engine::Rect& rect) {
  // A full buffer holds 64 faces, or 256 vertices. Each slot's index buffer has room for all 64,
  // so faces that share one material cannot overrun it.
  if (faces_ == CAPACITY) Flush();
  // Inputs and counters are copied to locals first: the buffer's float and uint32 stores could alias
  // them, and the compiler would reload each one after every store.
  const int face = faces_;
  // Stays right for the whole run because the builder's other geometry calls flush before they
  // append vertices.
  if (face == 0) base_ = static_cast<uint32_t>(builder_.vertices.size());
  const glm::vec3 p = pos, n = normal;
  const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
  // The same slot rule as AddFaceIndices: a slot outside the block materials is refused (a material byte
  // is never the -1 slot); the face's vertices are added either way.
  const int slot = static_cast<int>(material);
  if (slot >= 0 && slot < BLOCK_MATERIAL_COUNT) {
    const int count = indexCounts_[slot];
    indexCounts_[slot] = count + 6;
    uint32_t* out = indices_[slot].data() + count;
    // With 100 vertices in the builder and two faces held, the third face starts at 108 and its
    // indices are 108, 109, 110, 108, 110, 111.
    const uint32_t i = base_ + 4 * static_cast<uint32_t>(face);
    out[0] = i, out[1] = i + 1, out[2] = i + 2, out[3] = i, out[4] = i + 2, out[5] = i + 3;
  } else {
    ++builder_.refusedFaces;
  }
  faces_ = face + 1;
  glm::vec3* v = vertices_.data() + 4 * face;
  v[0] = corners[0] + p, v[1] = corners[1] + p, v[2] = corners[2] + p, v[3] = corners[3] + p;
  glm::vec3* normals = normals_.data() + 4 * face;
  normals[0] = n, normals[1] = n, normals[2] = n, normals[3] = n;
  glm::vec2* uv = texCoords_.data() + 4 * face;
  // Follows the corner order: corner 0 takes the rectangle's (xMin, yMin), corner 1 (xMin, yMax),
  // corner 2 (xMax, yMax) and corner 3 (xMax, yMin). AddFaceUnbatched uses the same order.
  uv[0] = {x0, y0}, uv[1] = {x0, y1}, uv[2] = {x1, y1}, uv[3] = {x1, y0};
}

// The held indices are already absolute, so they are copied as they stand. base_ needs no reset,
// because Add sets it again with the next first face.
void MeshBuilder::FaceBatch::Flush() {
  if (faces_ == 0) return;
  const int count = 4 * faces_;
  builder_.vertices.insert(builder_.vertices.end(), vertices_.begin(), vertices_.begin() + count);
  builder_.normals.insert(builder_.normals.end(), normals_.begin(), normals_.begin() + count);
  builder_.texCoords.insert(builder_.texCoords.end(), texCoords_.begin(), texCoords_.begin() + count);
  for (int k = 0; k < BLOCK_MATERIAL_COUNT; ++k) {
    if (indexCounts_[k] == 0) continue;
    builder_.indices[k].insert(builder_.indices[k].end(), indices_[k].begin(),
                               indices_[k].begin() + indexCounts_[k]);
    indexCounts_[k] = 0;
  }
  faces_ = 0;
}

// Resetting the counters is enough, as buffer entries beyond them are not read.
void MeshBuilder::FaceBatch::Drop() {
  faces_ = 0;
  indexCounts_.fill(0);
}

void MeshBuilder::Clear() {
  // Must happen along with the clearing: faces still held would otherwise be appended later, with
  // indices that count from the old vertex total.
  if (batch_ != nullptr) batch_->Drop();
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

// Being const, this cannot flush an open batch, so held faces would be missing from the mesh.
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
  // The count is set before the triangles. Empty slots take no number: with slots 0 and 3 filled,
  // slot 3 becomes sub-mesh 1, the order GetMaterials follows too.
  mesh->subMeshCount(count);
  int sub = 0;
  for (const auto& list : indices)
    if (!list.empty()) mesh->SetTriangles(list, sub++);
  return mesh;
}

std::unique_ptr<engine::Mesh> MeshBuilder::MoveToMesh() {
  FlushFaces();
  if (refusedFaces > 0)
    engine::Log::Warning("MeshBuilder", std::to_string(refusedFaces) + " faces named no block material");
  if (vertices.empty()) return nullptr;
  auto mesh = std::make_unique<engine::Mesh>();
  mesh->MarkDynamic();
  // A list reserved well past what was drawn gives its spare room back before the mesh keeps it.
  const auto fit = [](auto& list) {
    // With 1000 elements, a capacity of up to 1250 is kept and a larger one is shrunk.
    if (list.capacity() > list.size() + list.size() / 4) list.shrink_to_fit();
  };
  fit(vertices), fit(normals), fit(texCoords);
  // Must come before the vertices are moved, since their size is compared here. Colours that do
  // not match one to one stay in the builder.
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
  // Moved-from vectors have no promised content, so they are emptied explicitly; this also resets
  // the topology and the count of refused faces.
  Clear();
  return mesh;
}

bool MeshBuilder::ApplyColors(engine::Mesh& mesh) const {
  if (colors.size() != mesh.vertices.size()) return false;
  mesh.colors = colors;
  return true;
}

void MeshBuilder::AddFaceUnbatched(BlockMaterial material, const glm::vec3& normal,
                                   const std::array<glm::vec3, 4>& corners, const glm::vec3& pos,
                                   const engine::Rect& rect) {
  // Comes before the corners, because the indices start at the vertex count as it is before this
  // face.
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
  FlushFaces();
  for (const auto& v : vs) vertices.push_back(v + pos);
}

void MeshBuilder::AddVertices(std::span<const glm::vec3> vs, const glm::vec3& pos, BlockDirection dir) {
  FlushFaces();
  // The corner is turned within its cell first and then moved by pos; pos itself is not turned.
  for (const auto& v : vs) vertices.push_back(BlockDirectionUtils::TransformBlockVertex(v, dir) + pos);
}

void MeshBuilder::AddNormals(std::span<const glm::vec3> ns) {
  FlushFaces();
  normals.insert(normals.end(), ns.begin(), ns.end());
}

void MeshBuilder::AddNormals(const glm::vec3& n, int count) {
  FlushFaces();
  for (int i = 0; i < count; ++i) normals.push_back(n);
}

void MeshBuilder::AddNormals(std::span<const glm::vec3> ns, BlockDirection dir) {
  FlushFaces();
  for (const auto& n : ns) normals.push_back(BlockDirectionUtils::TransformVector(n, dir));
}

void MeshBuilder::AddNormals(const glm::vec3& n, int count, BlockDirection dir) {
  // Returns early for a count that adds nothing; otherwise the normal is turned once and repeated
  // by the plain overload.
  if (count <= 0) return;
  AddNormals(BlockDirectionUtils::TransformVector(n, dir), count);
}

void MeshBuilder::AddInvNormals(std::span<const glm::vec3> ns) {
  FlushFaces();
  for (const auto& n : ns) normals.push_back(-n);
}

void MeshBuilder::AddTexCoords(const engine::Rect& r) {
  FlushFaces();
  texCoords.push_back({r.xMin(), r.yMin()});
  texCoords.push_back({r.xMin(), r.yMax()});
  texCoords.push_back({r.xMax(), r.yMax()});
  texCoords.push_back({r.xMax(), r.yMin()});
}

void MeshBuilder::AddTexCoords(std::span<const glm::vec2> uvs) {
  FlushFaces();
  texCoords.insert(texCoords.end(), uvs.begin(), uvs.end());
}

void MeshBuilder::AddTexCoords(std::span<const glm::vec2> uvs, const engine::Rect& r) {
  for (const auto& uv : uvs) AddTexCoord(uv, r);
}

void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r) {
  FlushFaces();
  // A factor of 0.25 in a rectangle from 0.5 to 0.75 gives 0.5625.
  texCoords.push_back({Lerp(r.xMin(), r.xMax(), uv.x), Lerp(r.yMin(), r.yMax(), uv.y)});
}

// Treats the coordinate as a point on the cell's floor (u as x, v as z), turns it like a block
// vertex and reads x and z back, so the texture turns with the block.
void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r, BlockDirection dir) {
  const glm::vec3 p = BlockDirectionUtils::TransformBlockVertex({uv.x, 0.0f, uv.y}, dir);
  AddTexCoord({p.x, p.z}, r);
}

void MeshBuilder::AddTexCoord(const glm::vec2& uv, const engine::Rect& r, int fliped) {
  FlushFaces();
  if (fliped != 1) return AddTexCoord(uv, r);
  // Swapped x ends do the mirroring: a factor of 0.25 between 0.5 and 0.75 gives 0.6875 instead of
  // 0.5625. The y axis is left as it is.
  texCoords.push_back({Lerp(r.xMax(), r.xMin(), uv.x), Lerp(r.yMin(), r.yMax(), uv.y)});
}

// Gives the index list to append to, or null when nothing is to be added. Both -1 and a slot out
// of range give null, but only the latter counts as refused. The flush comes first even then,
// which AddBoxSide relies on.
std::vector<uint32_t>* MeshBuilder::Slot(int materialIndex) {
  FlushFaces();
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
  // Also keeps a negative number from turning into a huge size in the cast below.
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
  // Read after Slot, since its flush may have added vertices. With 8 vertices present the face
  // gets 8, 9, 10, 8, 10, 11.
  const auto n = static_cast<uint32_t>(vertices.size());
  list->insert(list->end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

// The indices are relative to the next vertex to be added, so the matching vertices must follow
// this call.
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
  // With 4 vertices present, the quad 0, 1, 2, 0, 2, 3 becomes 7, 6, 4, 6, 5, 4.
  for (auto it = newIndices.rbegin(); it != newIndices.rend(); ++it)
    list->push_back(n + static_cast<uint32_t>(*it));
}

// The results are relative indices, meant for AddIndices or AddInvIndices, which add the vertex
// offset. The longer overloads do the same for two and three separate quads.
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
  // Also flushes an open batch, so the direct push to vertices below lands in the right order.
  AddFaceIndices(material);
  for (const glm::vec3& c : Box::unitVertices[side]) {
    // Each unit corner coordinate acts as a factor between the box's min and max, so 0 picks the
    // min and 1 the max.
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
  // The run covers 6 sides of 4 vertices each. It has to match what was just added, as the light
  // pass assigns vertices to cells by these runs.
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
    // The sides facing along the thin axis count as large. The quarter turn for a box thin along z
    // affects just its top and bottom, which are border sides then.
    AddBoxSide(box, blockPos, static_cast<int>(material), large ? face : borderFace, s, thin == 2);
  }
  topology.emplace_back(blockPos, BlockTopologyType::Vertex, 24, true);
}

void MeshBuilder::AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material,
                         const engine::Rect& face, CubeSide side) {
  const glm::vec3 size = box.size();
  // Top and bottom textures are turned when the box is longer along x than along z; for the other
  // sides the flag has no effect.
  AddBoxSide(box, blockPos, static_cast<int>(material), face, static_cast<int>(side), size.x > size.z);
  // A single side adds 4 vertices, so the run is 4 long, not 24.
  topology.emplace_back(blockPos, BlockTopologyType::Vertex, 4, true);
}
