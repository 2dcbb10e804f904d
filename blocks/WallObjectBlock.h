#pragma once

#include <array>
#include <vector>

#include "world/Block.h"
#include "world/QuadFace.h"

// A flat object fixed to one of the four vertical sides of its cell (ladders, signs, buttons). A member
// describes its object once as six quads against the +z side; registration turns that set to each side,
// and a cell draws the set of the side in its category. Rays never hit wall objects.
class WallObjectBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  // The catalogue runs this type's InitBlock last over the variants of its row.
  static constexpr bool FAMILY_INIT_BLOCK = true;
  static constexpr int SIDE_COUNT = 4;

  // Entry k is the face set of category k (0 +z, 1 -z, 2 +x, 3 -x); within a set, entry j lies on side j.
  std::array<std::vector<QuadFace>, SIDE_COUNT> allDirectionsFaces;

  // Runs after the member's variants are in: turns the template to the four sides.
  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = (d & 7) - 2, held to the four sides: codes below 2 hang on +z, codes above 5 on -x.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  bool IsAlpha() const override;

  // A newly made set of six quads against the +z side, one per cube side, on every call.
  virtual std::vector<QuadFace> templateFaces() const = 0;

  // The side a stored category hangs on: categories past the four sides (map data may hold any) are
  // the -x side, as the ladder's touch box treats them.
  static int SideOf(DataBlock data);

 protected:
  // Draws the cell's face set; stretchWallFaces puts the whole tile on the faces parallel to the wall.
  void BuildFaces(MeshBuilder& builder, const BlockInstance& instance, bool stretchWallFaces) const;
};
