#pragma once

#include "blocks/CatalogueBlock.h"
#include "blocks/WallObjectBlock.h"

// A two-sided quad over the whole cell just inside its wall; it touches the character only in a thin
// band against the wall.
class LadderBlock : public CatalogueBlock<WallObjectBlock, 65> {
 public:
  using WallObjectBlock::GetContactBlockCharacter;

  // The touch box of the cell's side, 0.1 deep against the wall and y 0.3..0.7.
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  std::vector<QuadFace> templateFaces() const override;
};
