/*
 * Describes the inner corner stair twice, as faces to draw and as two raised boxes to hit or
 * touch. Both descriptions leave the same eighth of the cell empty, so a change to one needs the
 * matching change in the other.
 */
#include "blocks/DentStairData.h"

#include "blocks/CellBox.h"
#include "world/LStyleFace.h"
#include "world/QuadFace.h"

// The empty eighth is x, y and z each from 0.5 to 1. Front, right and top therefore get two
// pieces: an LStyleFace and a quarter quad set back to 0.5, which walls the notch. Back, left and
// bottom are full squares.
BaseStairData::FaceSet DentStairData::templateFaces() const {
  FaceSet f;
  f[0].push_back(
      std::make_unique<QuadFace>(glm::vec3(1, 0.5f, 0.5f), glm::vec3(0.5f, 1, 0.5f), CubeSide::Front));
  f[0].push_back(std::make_unique<LStyleFace>(glm::vec3(0, 0, 1), CubeSide::Front));
  f[1].push_back(std::make_unique<QuadFace>(glm::vec3(0, 0, 0), glm::vec3(1, 1, 0), CubeSide::Back));
  f[2].push_back(
      std::make_unique<QuadFace>(glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(0.5f, 1, 1), CubeSide::Right));
  f[2].push_back(std::make_unique<LStyleFace>(glm::vec3(1, 0, 0), CubeSide::Right));
  f[3].push_back(std::make_unique<QuadFace>(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), CubeSide::Left));
  f[4].push_back(
      std::make_unique<QuadFace>(glm::vec3(1, 0.5f, 1), glm::vec3(0.5f, 0.5f, 0.5f), CubeSide::Top));
  f[4].push_back(std::make_unique<LStyleFace>(glm::vec3(0, 1, 0), CubeSide::Top));
  f[5].push_back(std::make_unique<QuadFace>(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), CubeSide::Bottom));
  return f;
}

bool DentStairData::IsFaceSideVisible(CubeSide actualSide, CubeSide nowSide,
                                      const BlockInstance& blockInstance,
                                      bool needToTransferRightLeft) const {
  return IsSideShown(actualSide, nowSide, blockInstance, true, needToTransferRightLeft);
}

// Spans x 0..1 and z 0..0.5. Mirroring x leaves the full width unchanged, hence the fixed false.
Box DentStairData::GetStairOtherBox1(Vector3i blockPos, DataBlock blockData) {
  return RaisedBox(0, 0, 1, 0.5f, blockPos, blockData, false);
}

Box DentStairData::GetStairOtherBox2(Vector3i blockPos, DataBlock blockData, bool needToTransferRightLeft) {
  return RaisedBox(0, 0.5f, 0.5f, 1, blockPos, blockData, needToTransferRightLeft);
}

// Tests both raised boxes, as a ray can cross the two; the hit nearer its origin wins.
std::optional<Raycast> DentStairData::GetOtherIntersectionOfRay(const Block*, Vector3i blockPos,
                                                                DataBlock blockData, const engine::Ray& ray,
                                                                bool needToTransferRightLeft) const {
  return CellBox::Nearer(Hit(GetStairOtherBox1(blockPos, blockData), ray),
                         Hit(GetStairOtherBox2(blockPos, blockData, needToTransferRightLeft), ray), ray);
}

// Uses the same boxes as the ray test, so picking and collision agree.
std::optional<Contact> DentStairData::GetOtherContactBlockCharacter(Vector3i blockPos, DataBlock blockData,
                                                                    const Block*,
                                                                    const CharacterCollider& character,
                                                                    bool needToTransferRightLeft) const {
  return Contact::Max(Touch(GetStairOtherBox1(blockPos, blockData), character),
                      Touch(GetStairOtherBox2(blockPos, blockData, needToTransferRightLeft), character));
}
