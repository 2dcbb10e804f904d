#pragma once

#include "blocks/LinkedBlock.h"
#include "world/Box.h"

// A thin post with two thin rails toward each linked horizontal neighbour. It is touched through two
// full-height slabs rather than its rails, so a character can neither step over nor squeeze through it.
// Links reach other fences and cubes, except plates (carpets, pressure plates). Face 0 dresses every box.
class FenceBlock : public LinkedBlock {
 public:
  using LinkedBlock::LinkedBlock;
  using LinkedBlock::Build;
  using LinkedBlock::GetContactBlockCharacter;

  static const Box MiddleBox, XBoxUpper, XBoxLower, ZBoxUpper, ZBoxLower, XBoxTwo, ZBoxTwo;

  // The plain cell; imported data is ignored.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsAlpha() const override { return true; }
  bool LinksTo(const Block* neighbour) const override;
};
