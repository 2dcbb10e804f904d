/*
 * Gives a thin floor plate its size, atlas rectangles and selection frame, while rays and
 * characters get an empty result from it. InitBlock reads the size through the virtual
 * GetPlateBox, so a subclass with another box gets matching rectangles.
 */
#include "blocks/PlateBlock.h"

const Box PlateBlock::box{{0, 0, 0}, {1, 0.0625f, 1}};
// Computed from box, which must therefore be defined above it.
const Box::FaceVertices PlateBlock::vertices = PlateBlock::box.vertices();

Block* PlateBlock::InitBlock(const AtlasRectangles&) {
  const glm::vec3 size = GetPlateBox().size();
  for (BlockMeta& meta : _blockMetas) {
    // Cuts in place: 1/16 of the height remains, and a second call would cut again.
    for (int i = 0; i < 4; ++i) meta.faces[i].height *= size.y;
    for (int i = 4; i < 6; ++i) {
      meta.faces[i].width *= size.x;
      meta.faces[i].height *= size.z;
    }
  }
  return this;
}

DataBlock PlateBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data);
  return cell;
}

std::optional<Raycast> PlateBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                        const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> PlateBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                            const CharacterCollider&) const {
  return std::nullopt;
}

void PlateBlock::GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const {
  // Half extents a little over the plate's own (0.03125 high), so the frame lies just outside its
  // faces.
  centerPos = glm::vec3(cell) + glm::vec3(0.5f, 0.03125f, 0.5f);
  dimension = glm::vec3(0.501f, 0.0313f, 0.501f);
}

float PlateBlock::Solidness() const {
  return 0.0f;
}

bool PlateBlock::IsAlpha() const {
  return true;
}

const Box::FaceVertices& PlateBlock::GetBlockVertices(DataBlock) const {
  return vertices;
}

bool PlateBlock::IsTopVisible(const BlockInstance&) const {
  return true;
}

Box PlateBlock::GetPlateBox() const {
  return box;
}
