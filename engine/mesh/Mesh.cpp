/*
 * Tracks a mesh's version and derives its bounds, triangle count and validity from the vertex and
 * index arrays.
 */
#include "engine/mesh/Mesh.h"

#include <atomic>

namespace engine {

// Starts at 1, so a boundsVersion_ of 0 means not yet computed. The atomic keeps numbers distinct
// across threads.
uint64_t Mesh::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  subMeshes_.clear();
  MarkChanged();
}

// A negative count is taken as zero; shrinking drops the last lists.
void Mesh::subMeshCount(int count) {
  subMeshes_.resize(count > 0 ? static_cast<size_t>(count) : 0u);
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& list : subMeshes_) n += list.size() / 3;
  return n;
}

AABB Mesh::GetBounds() const {
  if (vertices.empty()) return {};
  // Seeded from a vertex, because a default box would pull the origin into the result.
  AABB box(vertices.front(), vertices.front());
  for (const auto& v : vertices) box.Encapsulate(v);
  return box;
}

const AABB& Mesh::bounds() const {
  if (boundsVersion_ != version_) {
    bounds_ = GetBounds();
    boundsVersion_ = version_;
  }
  return bounds_;
}

bool Mesh::IsValid() const {
  const size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n) return false;
  if (!uv.empty() && uv.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  for (const auto& list : subMeshes_) {
    if (list.size() % 3 != 0) return false;
    for (uint32_t i : list)
      if (i >= n) return false;
  }
  return true;
}

}  // namespace engine
