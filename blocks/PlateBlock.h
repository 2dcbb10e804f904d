#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"

// A floor plate one sixteenth of a cell high over the whole floor (carpets). Characters and rays pass
// through it; it shows only a selection frame.
class PlateBlock : public CubeBlock {
 public:
  using CubeBlock::GetContactBlockCharacter;
  using CubeBlock::GetIntersectionOfRay;

  static constexpr bool FAMILY_INIT_BLOCK = true;

  static const Box box;
  static const Box::FaceVertices vertices;

  // Adds the row's variants, then cuts their rectangles to the plate's size.
  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d.
  DataBlock CreateBlockData(uint8_t data) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  // The full-width plate frame, for every member.
  void GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const override;
  float Solidness() const override;
  bool IsAlpha() const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  bool IsTopVisible(const BlockInstance& instance) const override;

  virtual Box GetPlateBox() const;
};
