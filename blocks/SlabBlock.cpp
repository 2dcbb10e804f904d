/*
 * Serves a half-height block from two fixed boxes, one for each half of the cell. The blockData1
 * of the cell picks the box, and drawing, ray tests and character contact all go through that same
 * choice, so they agree on which half is filled.
 */
#include "blocks/SlabBlock.h"

#include "world/MapData.h"
#include "world/MapsManager.h"

const Box SlabBlock::yMinBox{{0, 0, 0}, {1, 0.5f, 1}};
const Box SlabBlock::yMaxBox{{0, 0.5f, 0}, {1, 1, 1}};
// Built from the boxes above, so these definitions must stay below them: statics in one source
// file are initialised in order.
const Box::FaceVertices SlabBlock::yMinVertices = SlabBlock::yMinBox.vertices();
const Box::FaceVertices SlabBlock::yMaxVertices = SlabBlock::yMaxBox.vertices();

Block* SlabBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock SlabBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  // For data 11 the low three bits give category 3 and the rest gives blockData1 1, an upper slab.
  cell.category(data & 7);
  cell.blockData1(data >> 3);
  return cell;
}

std::optional<Raycast> SlabBlock::GetIntersectionOfRay(const MapData&, Vector3i cell, DataBlock data,
                                                       const engine::Ray& ray) const {
  const Box& box = BoxOf(data);
  const glm::vec3 at(cell);
  return Block::GetIntersectionOfRay(engine::AABB(box.min + at, box.max + at), ray);
}

std::optional<Contact> SlabBlock::GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                           const CharacterCollider& collider) const {
  const Box& box = BoxOf(data);
  const glm::vec3 at(cell);
  return Block::GetContactBlockCharacter(box.min + at, box.max + at, collider);
}

void SlabBlock::GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const {
  bool upper = false;
  if (const MapData* map = MapsManager::activated) {
    const DataBlock data = map->GetBlock(cell);
    // The id test keeps another block's blockData1 in that cell from being taken for the upper
    // half.
    upper = data.blockId == id && IsUpper(data);
  }
  centerPos = glm::vec3(cell) + glm::vec3(0.5f, upper ? 0.75f : 0.25f, 0.5f);
  // Half sizes of the slab plus 0.001, which puts the frame just outside its faces.
  dimension = glm::vec3(0.501f, 0.251f, 0.501f);
}

bool SlabBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& SlabBlock::GetBlockVertices(DataBlock data) const {
  return IsUpper(data) ? yMaxVertices : yMinVertices;
}

bool SlabBlock::IsTopVisible(const BlockInstance& instance) const {
  // A lower slab's top lies at y 0.5, inside the cell, so the block above cannot cover it.
  return !IsUpper(instance.data) || CubeBlock::IsTopVisible(instance);
}

bool SlabBlock::IsBottomVisible(const BlockInstance& instance) const {
  return IsUpper(instance.data) || CubeBlock::IsBottomVisible(instance);
}
