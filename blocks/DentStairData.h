#pragma once

#include "blocks/BaseStairData.h"

// The inner corner: the half slab with three raised quarters, the back half and the front quarter
// x 0..0.5, z 0.5..1 of the template frame (x 0.5..1 mirrored).
class DentStairData : public BaseStairData {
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

  // The raised back half and the raised front quarter, moved to the cell.
  static Box GetStairOtherBox1(Vector3i blockPos, DataBlock blockData);
  static Box GetStairOtherBox2(Vector3i blockPos, DataBlock blockData, bool needToTransferRightLeft);
};
