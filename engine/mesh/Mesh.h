#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/geometry/AABB.h"
#include "engine/mesh/Color32.h"

namespace engine {

// A CPU-side triangle mesh with several sub-meshes that share one vertex array. The arrays are laid out as
// a renderer uploads them: positions, normals, texture coordinates and colours are parallel per vertex,
// and each sub-mesh is a 32-bit triangle list of absolute vertex indices (a chunk mesh can pass 65,535
// vertices). Normals, texture coordinates and colours may each be left empty.
class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<Color32> colors;

  // Empties every array and sub-mesh; the name and the dynamic flag stay.
  void Clear();

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Resizes the sub-mesh list; new sub-meshes are empty.
  void subMeshCount(int count);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const { return subMeshes_.at(subMesh); }
  void SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    subMeshes_.at(subMesh) = std::move(triangles);
    MarkChanged();
  }

  // Tells the renderer the arrays changed, so it uploads them again. Versions come from one
  // process-wide counter, so a mesh replaced by another never looks unchanged.
  void MarkChanged() { version_ = NextVersion(); }
  uint64_t version() const { return version_; }

  // Marks the mesh as rebuilt often, so the renderer keeps its buffers for updates.
  bool dynamic() const { return dynamic_; }
  void MarkDynamic() { dynamic_ = true; }

  size_t triangleCount() const;
  // The box around every vertex; an empty box at the origin when there are none.
  AABB GetBounds() const;
  // The same, computed once per version (call MarkChanged after editing the arrays).
  const AABB& bounds() const;
  // True when the optional arrays are empty or parallel to the vertices, every sub-mesh is whole
  // triangles, and every index names a vertex. A renderer refuses a mesh that fails this.
  bool IsValid() const;

 private:
  std::vector<std::vector<uint32_t>> subMeshes_;
  bool dynamic_ = false;
  static uint64_t NextVersion();
  uint64_t version_ = NextVersion();
  mutable AABB bounds_;
  mutable uint64_t boundsVersion_ = 0;
};

}  // namespace engine
