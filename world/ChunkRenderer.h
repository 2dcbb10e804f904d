#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "world/BlockTopology.h"
#include "world/ChunkPosition.h"

class MeshBuilder;
class RendererInstance;

// The drawable of one chunk: a pooled renderer instance at the chunk's first cell, shown while its hide
// time is positive.
class ChunkRenderer {
 public:
  using Materials = std::vector<std::shared_ptr<engine::Material>>;

  explicit ChunkRenderer(ChunkPosition position);
  // From a freshly built chunk: the builder's mesh, its materials out of the block materials, its light.
  ChunkRenderer(ChunkPosition position, const MeshBuilder& builder, const Materials& blockMaterials);
  // From a map's stored mesh, which stays the map's.
  ChunkRenderer(ChunkPosition position, std::shared_ptr<engine::Mesh> mesh);
  // From a chunk built and turned into a mesh elsewhere (MeshBuilder::MoveToMesh, on a worker): the mesh
  // becomes the instance's own, as with the builder form.
  ChunkRenderer(ChunkPosition position, std::shared_ptr<engine::Mesh> mesh, Materials materials,
                std::vector<BlockTopology> topology);

  ChunkPosition position;
  bool isDirty = false;
  bool isLightDirty = false;
  std::vector<BlockTopology> topology;
  RendererInstance* normalRenderer = nullptr;

  float hideThisRendererTime() const { return _hideThisRendererTime; }
  void hideThisRendererTime(float value);

  // Returns the instance to its pool; nothing may be called on this renderer afterwards.
  void RecyleChunkRenderer();

  // The index of each of the instance's materials among the block materials (255: not one of them).
  std::vector<uint8_t> meshMaterials(const Materials& blockMaterials) const;
  // Sets the materials from such indices; an index outside the block materials draws nothing.
  void meshMaterials(const std::vector<uint8_t>& indices, const Materials& blockMaterials);

 private:
  float _hideThisRendererTime;
};
