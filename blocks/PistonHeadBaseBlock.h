#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"

// A piston's head: a plate and an arm drawn in the cell below its own, so that above its base it
// completes the base's box to a full cube. No contact and no ray hit.
class PistonHeadBaseBlock : public CubeBlock {
 public:
  using CubeBlock::Build;
  using CubeBlock::GetContactBlockCharacter;
  using CubeBlock::GetIntersectionOfRay;

  static constexpr bool FAMILY_INIT_BLOCK = true;

  static const Box headBox;
  static const Box::FaceVertices headVertices;
  static const Box stickBox;

  // Adds the row's variants, then cuts their side rectangles to the upper quarter.
  Block* InitBlock(const AtlasRectangles& rects) override;
  // Its own Build decides what an enclosed cell draws.
  bool IsHiddenWhenEnclosed() const override { return false; }
  // Faces follow the neighbours of the head's own cell. The topology runs name the cell below when it is
  // in the same chunk, else the head's own cell, so that they never point outside the chunk.
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsAlpha() const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
};
