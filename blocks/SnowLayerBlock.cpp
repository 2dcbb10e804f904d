/*
 * Draws and collides a layer whose height follows the cell's category. Boxes and vertices for the
 * eight heights are computed once at start-up, and LayerOf turns a category into an index for
 * them. Drawing, rays and contact all use that index, so a category that is too large gives the
 * same full layer everywhere.
 */
#include "blocks/SnowLayerBlock.h"

#include <algorithm>

namespace {

std::array<Box, SnowLayerBlock::LAYER_COUNT> MakeLayerBoxes() {
  std::array<Box, SnowLayerBlock::LAYER_COUNT> boxes;
  for (int k = 0; k < SnowLayerBlock::LAYER_COUNT; ++k) {
    // Two sixteenths for each step: k 2 gives h 0.375 and a centre at y 0.1875, so the box rests
    // on the cell floor.
    const float h = static_cast<float>(k + 1) * 2.0f * 0.0625f;
    boxes[k] = Box::CenterSize({0.5f, h / 2.0f, 0.5f}, {1.0f, h, 1.0f});
  }
  return boxes;
}

std::array<Box::FaceVertices, SnowLayerBlock::LAYER_COUNT> MakeLayerVertices() {
  std::array<Box::FaceVertices, SnowLayerBlock::LAYER_COUNT> quads;
  // Makes its own boxes instead of reading layerBoxes, so it does not depend on which static is
  // initialised first.
  const auto boxes = MakeLayerBoxes();
  for (int k = 0; k < SnowLayerBlock::LAYER_COUNT; ++k) quads[k] = boxes[k].vertices();
  return quads;
}

}  // namespace

const std::array<Box, SnowLayerBlock::LAYER_COUNT> SnowLayerBlock::layerBoxes = MakeLayerBoxes();
const std::array<Box::FaceVertices, SnowLayerBlock::LAYER_COUNT> SnowLayerBlock::vertices =
    MakeLayerVertices();

Block* SnowLayerBlock::InitBlock(const AtlasRectangles& rects) {
  CatalogueBlock::InitBlock(rects);
  // Runs after the base call, on the variants then in the list. Faces 0 to 3 are the sides;
  // variant 2 keeps 3/8 of their height, which matches its box and avoids squeezing the whole
  // texture into it. The height is multiplied in place, so a second pass over the same variants
  // would cut them again.
  for (int k = 0; k < static_cast<int>(_blockMetas.size()); ++k)
    for (int i = 0; i < 4; ++i)
      _blockMetas[k].faces[i].height *= static_cast<float>(std::min(k, LAYER_COUNT - 1) + 1) / LAYER_COUNT;
  return this;
}

int SnowLayerBlock::LayerOf(DataBlock data) {
  return std::min(data.category(), LAYER_COUNT - 1);
}

void SnowLayerBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  // The variant's side cut follows the layer, so both take the held category.
  BlockInstance held = instance;
  // Only the copy is changed; the caller's instance keeps its category.
  held.data.category(LayerOf(instance.data));
  CubeBlock::Build(builder, held);
}

std::optional<Raycast> SnowLayerBlock::GetIntersectionOfRay(const MapData&, Vector3i cell, DataBlock data,
                                                            const engine::Ray& ray) const {
  const Box& box = layerBoxes[LayerOf(data)];
  const glm::vec3 at(cell);
  return Block::GetIntersectionOfRay(engine::AABB(box.min + at, box.max + at), ray);
}

std::optional<Contact> SnowLayerBlock::GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                                const CharacterCollider& collider) const {
  const Box& box = layerBoxes[LayerOf(data)];
  const glm::vec3 at(cell);
  return Block::GetContactBlockCharacter(box.min + at, box.max + at, collider);
}

bool SnowLayerBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& SnowLayerBlock::GetBlockVertices(DataBlock data) const {
  return vertices[LayerOf(data)];
}

bool SnowLayerBlock::IsTopVisible(const BlockInstance&) const {
  // Below the eighth layer the top lies inside the cell, where the block above cannot cover it.
  return true;
}
