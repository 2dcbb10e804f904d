#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
  return sceneObject()->GetComponent<MeshFilter>();
}

AABB MeshRenderer::bounds() const {
  return bounds(filter());
}

AABB MeshRenderer::bounds(const MeshFilter* meshFilter) const {
  const glm::mat4& world = transform()->localToWorldMatrix();
  if (meshFilter == nullptr || !meshFilter->mesh || meshFilter->mesh->vertices.empty()) {
    const glm::vec3 at(world[3]);
    return AABB(at, at);
  }
  const AABB& local = meshFilter->mesh->bounds();
  // The world box of the eight transformed corners, by the absolute-matrix rule.
  const glm::vec3 centre = glm::vec3(world * glm::vec4(local.center(), 1.f));
  const glm::vec3 half = local.extents();
  glm::vec3 extent(0.f);
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(world[axis])) * half[axis];
  return AABB(centre - extent, centre + extent);
}

void MeshRenderer::OnEnable() {
  _liveIndex = _live.size();
  _live.push_back(this);
}

void MeshRenderer::OnDisable() {
  if (_liveIndex >= _live.size() || _live[_liveIndex] != this) return;
  // Swap with the last: order does not matter, the scene renderer sorts what it draws.
  _live[_liveIndex] = _live.back();
  _live[_liveIndex]->_liveIndex = _liveIndex;
  _live.pop_back();
  _liveIndex = SIZE_MAX;
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
  auto copy = std::make_unique<MeshRenderer>();
  copy->materials = materials;
  return copy;
}

}  // namespace engine
