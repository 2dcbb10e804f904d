#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "world/Block.h"
#include "world/Box.h"
#include "world/CubeSide.h"

// The full unit cube: faces toward see-through neighbours are drawn, the others skipped, so a solid mass
// of cubes adds only its outer faces to a chunk mesh.
class CubeBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  // The cell of this type with blockData 0, whatever the imported value.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  // The cube draws only sides toward see-through neighbours. A type that overrides Build or VisibleSides
  // answers for itself.
  bool IsHiddenWhenEnclosed() const override;

  // Per face its four corners in CubeSide order, inside the unit cell.
  virtual const Box::FaceVertices& GetBlockVertices(DataBlock data) const;
  virtual const std::array<glm::vec3, 6>& GetBlockNormals(DataBlock data) const;
  // Which variant face rectangle shows on a side for a direction.
  virtual int GetFaceTextureIndex(BlockDirection direction, CubeSide side) const;
  // True when the neighbour on that side is see-through (the empty cell is).
  virtual bool IsFrontVisible(const BlockInstance& instance) const;
  virtual bool IsBackVisible(const BlockInstance& instance) const;
  virtual bool IsRightVisible(const BlockInstance& instance) const;
  virtual bool IsLeftVisible(const BlockInstance& instance) const;
  virtual bool IsTopVisible(const BlockInstance& instance) const;
  // The bottom of the grid is never drawn.
  virtual bool IsBottomVisible(const BlockInstance& instance) const;

  // Every face of a cell drawn alone or with forceBuild; otherwise the side's visibility.
  bool IsFaceVisible(CubeSide side, const BlockInstance& instance) const;
  // The drawn sides as bits in CubeSide order. The cube rule reads the gathered neighbourhood when the
  // instance has one; a type that overrides any side test must override this to ask its tests
  // (VisibleSidesOneByOne), or whole-chunk builds would skip them.
  virtual int VisibleSides(const BlockInstance& instance) const;

 protected:
  // IsFaceVisible for each side in turn.
  int VisibleSidesOneByOne(const BlockInstance& instance) const;
  // The neighbour's cell on a side; the empty cell when the instance has no chunk.
  static DataBlock Neighbour(const BlockInstance& instance, CubeSide side);
  // A cell at local y 0 of a chunk at chunk y 0.
  static bool IsGridBottom(const BlockInstance& instance);
  // The face protocol for one face: indices, normal, corners, texture corners, topology run.
  static void AddFace(MeshBuilder& builder, const BlockInstance& instance, BlockMaterial material,
                      const glm::vec3& normal, const std::array<glm::vec3, 4>& corners,
                      const engine::Rect& rect);
};
