#pragma once

#include "blocks/BaseStairData.h"

// The straight stair: the half slab with the back half raised (template frame x 0..1, z 0..0.5).
class SlopStairData : public BaseStairData {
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

  // The raised back half, moved to the cell; the mirror does not change it.
  static Box GetStairOtherBox(Vector3i blockPos, DataBlock blockData);
};
