#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"

// A half-height block in the lower half of its cell, or in the upper half when the cell's blockData1 is
// set. It never hides a neighbour's face and lets light through.
class SlabBlock : public CubeBlock {
 public:
  using CubeBlock::GetContactBlockCharacter;
  using CubeBlock::GetIntersectionOfRay;

  static const Box yMinBox;
  static const Box yMaxBox;
  static const Box::FaceVertices yMinVertices;
  static const Box::FaceVertices yMaxVertices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 7, blockData1 = d >> 3 (the upper half).
  DataBlock CreateBlockData(uint8_t data) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  // The half the slab fills. The frame takes no cell, so the cell is read from the map shown now; without
  // one it is the lower half.
  void GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const override;
  bool IsAlpha() const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  // A lower slab always draws its top, an upper one its bottom; the other follows the cube rule.
  bool IsTopVisible(const BlockInstance& instance) const override;
  bool IsBottomVisible(const BlockInstance& instance) const override;

  static bool IsUpper(DataBlock data) { return data.blockData1() != 0; }
  static const Box& BoxOf(DataBlock data) { return IsUpper(data) ? yMaxBox : yMinBox; }
};
