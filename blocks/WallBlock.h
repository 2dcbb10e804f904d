#pragma once

#include "blocks/LinkedBlock.h"
#include "world/Box.h"

// A thick post with a low, thick wall toward each linked horizontal neighbour; a straight run (links on
// exactly two opposite sides) has no post. Drawn and touched through the same boxes. Links reach other
// walls and cubes, except plates (carpets, pressure plates). Face 0 dresses every box.
class WallBlock : public LinkedBlock {
 public:
  using LinkedBlock::LinkedBlock;
  using LinkedBlock::Build;
  using LinkedBlock::GetContactBlockCharacter;

  static const Box MiddleBox, XBox, ZBox;

  // The plain cell with category = the imported data (the variant).
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsAlpha() const override { return true; }
  bool LinksTo(const Block* neighbour) const override;

  // A straight run leaves the post out.
  static bool HasPost(const BlockLinks& links);
};
