#pragma once

#include "world/Block.h"
#include "world/Box.h"
#include "world/CubeSide.h"

// Water and lava: a full cube whose faces are drawn only toward cells that are neither fluid nor opaque,
// so a body of fluid shows only its surface and borders. Not solid, no contact, no ray hit.
class FluidBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // The plain cell, whatever the imported value.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  BlockFamily family() const override;

  virtual const Box::FaceVertices& GetBlockVertices(DataBlock data) const;
  virtual const std::array<glm::vec3, 6>& GetBlockNormals(DataBlock data) const;
  virtual bool IsFrontVisible(const BlockInstance& instance) const;
  virtual bool IsBackVisible(const BlockInstance& instance) const;
  virtual bool IsRightVisible(const BlockInstance& instance) const;
  virtual bool IsLeftVisible(const BlockInstance& instance) const;
  virtual bool IsTopVisible(const BlockInstance& instance) const;
  // Also hidden at the bottom of the grid.
  virtual bool IsBottomVisible(const BlockInstance& instance) const;

  // Every face of a cell drawn alone or with forceBuild; otherwise the side's visibility.
  bool IsFaceVisible(CubeSide side, const BlockInstance& instance) const;

 private:
  // Drawn toward a see-through neighbour that is not fluid.
  static bool IsOpenToward(const BlockInstance& instance, CubeSide side);
};
