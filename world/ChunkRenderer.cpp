/*
 * Connects a chunk to a renderer instance borrowed from a pool. The constructors that take a mesh
 * all delegate to the position-only one, which fetches and places the instance, and then add mesh,
 * materials and colours. The pool may yield no instance, so the methods check normalRenderer
 * before using it. Recycling gives the instance back and ends the renderer's use.
 */
#include "world/ChunkRenderer.h"

#include <algorithm>

#include "frame/ObjectsPool.h"
#include "frame/VEConfiguration.h"
#include "world/Chunk.h"
#include "world/MeshBuilder.h"
#include "world/RendererInstance.h"

ChunkRenderer::ChunkRenderer(ChunkPosition position_)
    : position(position_), _hideThisRendererTime(VEConfiguration::occlusionLiveTime) {
  normalRenderer = ObjectsPool<RendererInstance>::instance().Get();
  if (normalRenderer == nullptr) return;
  // World position of the chunk's first cell: chunk (2, 0, 1) goes to (32, 0, 16).
  normalRenderer->position(
      glm::vec3(position.x * Chunk::X_SIZE, position.y * Chunk::Y_SIZE, position.z * Chunk::Z_SIZE));
}

ChunkRenderer::ChunkRenderer(ChunkPosition position_, const MeshBuilder& builder,
                             const Materials& blockMaterials)
    : ChunkRenderer(position_) {
  // Stored before the null check, so the topology is kept even without an instance.
  topology = builder.topology;
  if (normalRenderer == nullptr) return;
  // A rebuilt chunk's mesh is the instance's own, so replacing or recycling it frees it.
  normalRenderer->mesh(std::shared_ptr<engine::Mesh>(builder.ToMesh(nullptr)));
  normalRenderer->sharedMaterials(builder.GetMaterials(blockMaterials));
  normalRenderer->colors(builder.colors);
}

ChunkRenderer::ChunkRenderer(ChunkPosition position_, std::shared_ptr<engine::Mesh> mesh)
    : ChunkRenderer(position_) {
  if (normalRenderer != nullptr) normalRenderer->sharedMesh(std::move(mesh));
}

ChunkRenderer::ChunkRenderer(ChunkPosition position_, std::shared_ptr<engine::Mesh> mesh, Materials materials,
                             std::vector<BlockTopology> topology_)
    : ChunkRenderer(position_) {
  topology = std::move(topology_);
  if (normalRenderer == nullptr) return;
  normalRenderer->mesh(std::move(mesh));
  normalRenderer->sharedMaterials(std::move(materials));
}

// Visibility is switched only when the time crosses zero, so repeated positive values do not touch
// the instance. Going from 5 to 3 changes nothing, 3 to 0 hides, and 0 to 2 shows. Without an
// instance the value is not stored either.
void ChunkRenderer::hideThisRendererTime(float value) {
  if (normalRenderer == nullptr) return;
  // Exactly 0 hides even when the stored time is already 0, where the crossing test below would do
  // nothing.
  if (value == 0.f) normalRenderer->isVisible(false);
  if (value != _hideThisRendererTime) {
    if (value <= 0.f && _hideThisRendererTime > 0.f) normalRenderer->isVisible(false);
    if (value > 0.f && _hideThisRendererTime <= 0.f) normalRenderer->isVisible(true);
  }
  _hideThisRendererTime = value;
}

void ChunkRenderer::RecyleChunkRenderer() {
  isDirty = false;
  isLightDirty = false;
  topology = {};
  if (normalRenderer != nullptr) ObjectsPool<RendererInstance>::instance().Release(normalRenderer);
  normalRenderer = nullptr;  // the pool may hand the instance to someone else now
}

// Indices are one byte with 255 reserved, so they are unambiguous for up to 255 block materials.
// The order follows the instance's material list, which lets the setter below rebuild it.
std::vector<uint8_t> ChunkRenderer::meshMaterials(const Materials& blockMaterials) const {
  std::vector<uint8_t> indices;
  if (normalRenderer == nullptr) return indices;
  for (const auto& material : normalRenderer->sharedMaterials()) {
    const auto found = std::find(blockMaterials.begin(), blockMaterials.end(), material);
    indices.push_back(found == blockMaterials.end() ? uint8_t(255) : uint8_t(found - blockMaterials.begin()));
  }
  return indices;
}

void ChunkRenderer::meshMaterials(const std::vector<uint8_t>& indices, const Materials& blockMaterials) {
  if (normalRenderer == nullptr) return;
  Materials materials;
  for (uint8_t index : indices)
    materials.push_back(index < blockMaterials.size() ? blockMaterials[index] : nullptr);
  normalRenderer->sharedMaterials(std::move(materials));
}
