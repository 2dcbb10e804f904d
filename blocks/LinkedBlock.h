#pragma once

#include <vector>

#include "blocks/BlockLinks.h"
#include "world/Block.h"

// The base of the shapes that reach toward their four horizontal neighbours (fences, walls, panes, bars):
// the link checks, read through the map so they cross chunk borders, and the rules these shapes share.
// Rays pass through all of them: shots and picking go on to what lies behind.
class LinkedBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  LinkedBlock() = default;
  // One row of the catalogue: the id and the variants.
  LinkedBlock(uint8_t id_, std::vector<BlockMeta> variants);

  Block* InitBlock(const AtlasRectangles& rects) override;
  // Always none.
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  bool IsSolid() const override { return true; }

  // Does a neighbour of this block type (null for the empty cell or an unregistered id) link?
  virtual bool LinksTo(const Block* neighbour) const = 0;

  bool IsFrontSolid(const MapData& map, Vector3i blockPos) const;
  bool IsBackSolid(const MapData& map, Vector3i blockPos) const;
  bool IsRightSolid(const MapData& map, Vector3i blockPos) const;
  bool IsLeftSolid(const MapData& map, Vector3i blockPos) const;

  // The links of the cell at blockPos; none without a map.
  BlockLinks GetLinks(const MapData* map, Vector3i blockPos) const;
  // The links of a cell being built; a cell drawn on its own reaches every side.
  BlockLinks GetLinks(const BlockInstance& instance) const;

 protected:
  // The variant of the instance, or null when the type has none.
  const BlockMeta* Variant(const BlockInstance& instance) const;
  // A cube links unless it is of the family given (plates for fences and walls, snow for panes and bars).
  static bool IsLinkingCube(const Block* neighbour, BlockFamily refused);
};
