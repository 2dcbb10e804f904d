#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/geometry/Rect.h"
#include "engine/mesh/Color32.h"
#include "engine/mesh/Mesh.h"
#include "world/BlockDirection.h"
#include "world/BlockMaterial.h"
#include "world/BlockTopology.h"
#include "world/Box.h"
#include "world/CubeSide.h"
#include "world/LocalPosition.h"

// Accumulates the geometry of one chunk: parallel vertex, normal and texture-coordinate lists, one 32-bit
// triangle list per material slot, and topology runs telling the vertex-light pass which cell and face
// each stretch of vertices belongs to. A face's indices are added before its vertices: the index
// operations offset by the current vertex count. A quad a, b, c, d becomes (a, b, c) and (a, c, d).
// Used by one thread at a time.
class MeshBuilder {
 public:
  static constexpr int MAX_MATERIAL_COUNT = 30;

  // While it lives, AddFace writes its faces into this buffer and they reach the builder's lists a run at
  // a time: one copy per list instead of a capacity check per element, as a chunk build adds hundreds of
  // cube faces. Every other call that adds geometry or indices first appends what is held, so the lists
  // get the same bytes in the same order as without it. The public lists are whole only once Flush ran or
  // the batch is gone: code that reads them while a batch is open must flush first. One per builder.
  class FaceBatch {
   public:
    explicit FaceBatch(MeshBuilder& builder);
    ~FaceBatch();
    FaceBatch(const FaceBatch&) = delete;
    FaceBatch& operator=(const FaceBatch&) = delete;

    void Add(BlockMaterial material, const glm::vec3& normal, const std::array<glm::vec3, 4>& corners,
             const glm::vec3& pos, const engine::Rect& rect);
    // Appends the held faces to the builder's lists.
    void Flush();
    // Forgets the held faces (the builder was cleared).
    void Drop();
    bool empty() const { return faces_ == 0; }

   private:
    static constexpr int CAPACITY = 64;
    MeshBuilder& builder_;
    int faces_ = 0;
    // The builder's vertex count when the first held face came: the held faces' indices count on from it.
    uint32_t base_ = 0;
    std::array<int, BLOCK_MATERIAL_COUNT> indexCounts_{};
    // Left uninitialised: only the first faces_ entries are ever read.
    std::array<glm::vec3, 4 * CAPACITY> vertices_;
    std::array<glm::vec3, 4 * CAPACITY> normals_;
    std::array<glm::vec2, 4 * CAPACITY> texCoords_;
    std::array<std::array<uint32_t, 6 * CAPACITY>, BLOCK_MATERIAL_COUNT> indices_;
  };

  // One colour per vertex, assigned by the vertex-light pass after all cells are built; empty until then.
  // Red is the block light level x 17, green the sun light level x 17; blue and alpha are 0.
  std::vector<engine::Color32> colors;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> texCoords;
  std::vector<BlockTopology> topology;
  // Slot k holds the triangles drawn with block material k. Only the six block materials (slots 0..5)
  // exist; index operations for any other slot are refused and counted in refusedFaces.
  std::array<std::vector<uint32_t>, MAX_MATERIAL_COUNT> indices;
  int refusedFaces = 0;

  // Room for this many more quad faces in the vertex, normal, texture-coordinate and topology lists.
  void Reserve(int faces);
  // Empties the geometry, topology and index lists, and drops faces held by an open batch; colors stay.
  void Clear();

  // The colour for light levels 0..15 (averages allowed), each scaled by 17 and held to 0..255.
  static engine::Color32 LightColor(float blockLight, float sunLight);

  // A mesh of the geometry with one sub-mesh per non-empty slot in slot order, marked dynamic; the given
  // mesh is reused. An empty builder gives none (and the given mesh is dropped). Colours are not set.
  // With a batch open, flush it first.
  std::unique_ptr<engine::Mesh> ToMesh(std::unique_ptr<engine::Mesh> mesh) const;
  // ToMesh that moves the geometry into a new mesh instead of copying it, with colors when there is one
  // per vertex; the builder is left without geometry. The whole-map build makes its meshes on the workers.
  // Lists with more than a quarter of room to spare (Reserve guessed long) are shrunk first.
  std::unique_ptr<engine::Mesh> MoveToMesh();
  // Copies colors into the mesh; false (mesh untouched) when there is not exactly one per vertex.
  bool ApplyColors(engine::Mesh& mesh) const;
  // One entry of `materials` per sub-mesh of ToMesh, in the same order; a slot beyond the list gives a
  // default-constructed entry.
  template <class M>
  std::vector<M> GetMaterials(const std::vector<M>& materials) const {
    std::vector<M> out;
    for (int k = 0; k < MAX_MATERIAL_COUNT; ++k)
      if (!indices[k].empty()) out.push_back(k < static_cast<int>(materials.size()) ? materials[k] : M{});
    return out;
  }

  // Vertices.
  void AddVertex(const glm::vec3& v) {
    FlushFaces();
    vertices.push_back(v);
  }
  void AddVertices(std::span<const glm::vec3> vs, const glm::vec3& pos);
  void AddVertices(std::span<const glm::vec3> vs, const glm::vec3& pos, BlockDirection dir);

  // Normals.
  void AddNormals(std::span<const glm::vec3> ns);
  void AddNormals(const glm::vec3& n, int count);
  void AddNormals(std::span<const glm::vec3> ns, BlockDirection dir);
  void AddNormals(const glm::vec3& n, int count, BlockDirection dir);
  // Negated, for the back side of double-sided geometry.
  void AddInvNormals(std::span<const glm::vec3> ns);
  void AddFaceNormal(const glm::vec3& n) { AddNormals(n, 4); }
  void AddFaceNormal(const glm::vec3& n, BlockDirection dir) { AddNormals(n, 4, dir); }

  // Texture coordinates; factors are clamped to 0..1 before they are mapped into a rectangle.
  void AddTexCoords(const engine::Rect& r);
  void AddTexCoords(std::span<const glm::vec2> uvs);
  void AddTexCoords(std::span<const glm::vec2> uvs, const engine::Rect& r);
  void AddTexCoord(const glm::vec2& uv, const engine::Rect& r);
  void AddTexCoord(const glm::vec2& uv, const engine::Rect& r, BlockDirection dir);
  // fliped 1 mirrors the rectangle left to right; any other value maps plainly.
  void AddTexCoord(const glm::vec2& uv, const engine::Rect& r, int fliped);

  // One quad by the face protocol: AddFaceIndices (material), AddFaceNormal (normal), AddVertices
  // (corners, pos), AddTexCoords (rect); each list grows once, as every cube face of a chunk comes here.
  // Inline, so a cube face with a batch open costs one call.
  void AddFace(BlockMaterial material, const glm::vec3& normal, const std::array<glm::vec3, 4>& corners,
               const glm::vec3& pos, const engine::Rect& rect) {
    if (batch_ != nullptr) return batch_->Add(material, normal, corners, pos, rect);
    AddFaceUnbatched(material, normal, corners, pos, rect);
  }

  // Indices, offset by the current vertex count. Slot -1 adds nothing.
  void AddFaceIndices(int materialIndex);
  void AddFaceIndices(BlockMaterial material) { AddFaceIndices(static_cast<int>(material)); }
  void AddFaceIndices(std::span<const int> newIndices, BlockMaterial material) {
    AddIndices(newIndices, material);
  }
  void AddIndices(std::span<const int> newIndices, BlockMaterial material);
  // In reverse order, so every triangle's winding flips (the back side of double-sided geometry).
  void AddInvIndices(std::span<const int> newIndices, BlockMaterial material);

  // Relative quad indices: each quad (i1, i2, i3, i4) becomes i1, i2, i3, i1, i3, i4.
  static std::array<int, 6> Triangulate(int i1, int i2, int i3, int i4);
  static std::array<int, 12> Triangulate(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8);
  static std::array<int, 18> Triangulate(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8,
                                         int i9, int i10, int i11, int i12);

  // Boxes within the cell at blockPos; texture coordinates follow the box's place in the cell.
  void AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material, const engine::Rect& face);
  // The two large sides take face, the four thin ones borderFace.
  void AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material, const engine::Rect& face,
              const engine::Rect& borderFace);
  // One side only.
  void AddBox(const Box& box, LocalPosition blockPos, BlockMaterial material, const engine::Rect& face,
              CubeSide side);

 private:
  FaceBatch* batch_ = nullptr;

  // Appends the faces an open batch holds, before anything else reaches the lists.
  void FlushFaces() {
    if (batch_ != nullptr && !batch_->empty()) batch_->Flush();
  }
  std::vector<uint32_t>* Slot(int materialIndex);
  void AddFaceUnbatched(BlockMaterial material, const glm::vec3& normal,
                        const std::array<glm::vec3, 4>& corners, const glm::vec3& pos,
                        const engine::Rect& rect);
  // One side of a box: indices, corners, texture coordinates, normal; rotate turns Top/Bottom uvs a quarter.
  void AddBoxSide(const Box& box, const glm::vec3& pos, int material, const engine::Rect& rect, int side,
                  bool rotateTopBottom);
};
