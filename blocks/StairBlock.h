#pragma once

#include <vector>

#include "blocks/BulgeStairData.h"
#include "blocks/DentStairData.h"
#include "blocks/SlopStairData.h"
#include "world/Block.h"

// A half-height slab with raised quarters on top (below it when upside down). The stair's direction is its
// front, where the low step is; the stairs beside it along that direction make it an inner corner (a
// perpendicular stair in front) or an outer corner (one behind). The shape is worked out on every use and
// never stored; rays and contacts meet its actual solid parts.
class StairBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  StairBlock() = default;
  // One row of the catalogue: the id and the variants (face 0 dresses every face).
  StairBlock(uint8_t id_, std::vector<BlockMeta> variants);

  // The shape of one cell and whether it takes the mirrored form.
  struct StairData {
    const BaseStairData* shape;
    bool needToTransferRightLeft;
  };

  // The three shared shapes, made and initialised on first use (thread-safe), read-only afterwards.
  static const SlopStairData& slopStairData();
  static const DentStairData& dentStairData();
  static const BulgeStairData& bulgeStairData();

  // The shape of the cell at blockPos (grid coordinates) from its front and back neighbours; without a map
  // the straight stair.
  static StairData GetStairData(Vector3i blockPos, DataBlock blockData, const MapData* mapData);

  Block* InitBlock(const AtlasRectangles& rects) override;
  // blockData1 = d >> 2, direction from d & 3: 0 LEFT, 1 RIGHT, 2 BACKWARD, 3 FORWARD.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override { return true; }
  bool IsAlpha() const override { return true; }
};
