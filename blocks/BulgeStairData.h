#pragma once

#include "blocks/BaseStairData.h"

// The outer corner: the half slab with one raised quarter, x 0..0.5, z 0..0.5 of the template frame
// (x 0.5..1 mirrored).
class BulgeStairData : public BaseStairData {
 public:
  FaceSet templateFaces() const override;
  bool IsFaceSideVisible(CubeSide actualSide, CubeSide nowSide, const BlockInstance& blockInstance,
                         bool needToTransferRightLeft) const override;
  std::optional<Raycast> GetOtherIntersectionOfRay(const Block* stairBlock, Vector3i blockPos,
                                                   DataBlock blockData, const engine::Ray& ray,
                                                   bool needToTransferRightLeft) const override;
  std::optional<Contact> GetOtherContactBlockCharacter(Vector3i blockPos, DataBlock blockData,
                                                       const Block* stairBlock,
                                                       const CharacterCollider& character,
                                                       bool needToTransferRightLeft) const override;

  // The raised quarter, moved to the cell.
  static Box GetStairOtherBox(Vector3i blockPos, DataBlock blockData, bool needToTransferRightLeft);
};
