#pragma once

#include "blocks/WallObjectBlock.h"

// A two-sided quad over the whole cell just inside its wall; it touches the character only in a thin
// band against the wall.
class LadderBlock : public WallObjectBlock {
 public:
  using WallObjectBlock::GetContactBlockCharacter;

  static constexpr uint8_t ID = 65;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // The touch box of the cell's side, 0.1 deep against the wall and y 0.3..0.7.
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  std::vector<QuadFace> templateFaces() const override;
};
