#pragma once

#include <vector>

#include "world/Block.h"
#include "world/Box.h"

// One slab three sixteenths thick: on the floor or under the ceiling of its cell, or upright against one
// of its four sides. The cell's data alone chooses it (blockData1 upright, blockData2 the upper flat slab,
// category the side an upright one stands against); neighbours play no part. It stops rays.
class TrapdoorBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  TrapdoorBlock() = default;
  // One row of the catalogue: the id and the variants; variant 0 always draws (face 0 the broad faces,
  // face 1 the narrow ones).
  TrapdoorBlock(uint8_t id_, std::vector<BlockMeta> variants);

  static const Box xMinBox, xMaxBox, zMinBox, zMaxBox, yMinBox, yMaxBox;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 3, blockData1 = bit 2 of d, blockData2 = bit 3 of d.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override { return true; }
  bool IsAlpha() const override { return true; }

  // The slab of a cell, in cell units. An upright cell's category beyond the four sides stands against -x.
  static Box GetCorrectTrapdoorBox(DataBlock blockData);
};
