#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry/Ray.h"
#include "world/BlockInstance.h"
#include "world/BlockMeta.h"
#include "world/Box.h"
#include "world/Contact.h"
#include "world/CubeSide.h"
#include "world/DataBlock.h"
#include "world/Raycast.h"
#include "world/StairFace.h"
#include "world/Vector3i.h"

class Block;
class CharacterCollider;
class MeshBuilder;

// One stair shape (straight, inner or outer corner): its faces precomputed for every direction, upright
// or upside down and mirrored or not, and the contact and ray queries against the half slab plus the
// shape's raised boxes. One shared instance per shape, read-only after Init, so chunk builders on worker
// threads may read it while the game thread queries it. Whether a cell takes the mirrored form
// (needToTransferRightLeft) is decided per cell and travels with each call.
class BaseStairData {
 public:
  using FaceList = std::vector<std::unique_ptr<StairFace>>;
  // Six face lists by CubeSide.
  using FaceSet = std::array<FaceList, 6>;
  // Four face sets by BlockDirection.
  using FaceTable = std::array<FaceSet, 4>;

  BaseStairData() = default;
  BaseStairData(const BaseStairData&) = delete;
  BaseStairData& operator=(const BaseStairData&) = delete;
  virtual ~BaseStairData() = default;

  // Upright as the template defines it, upright mirrored across x = 0.5, and the same upside down.
  FaceTable upwardsRightStairs, upwardsLeftStairs, downwardRightStaris, downwardLeftStaris;

  // Fresh faces in the template frame (upright, facing FORWARD, not mirrored); list s holds side s.
  virtual FaceSet templateFaces() const = 0;
  // Does Build add the faces of a side? actualSide is the side in the template frame, nowSide the world
  // side whose neighbour may hide it.
  virtual bool IsFaceSideVisible(CubeSide actualSide, CubeSide nowSide, const BlockInstance& blockInstance,
                                 bool needToTransferRightLeft) const = 0;
  // The ray and the contact against the raised boxes (grid coordinates).
  virtual std::optional<Raycast> GetOtherIntersectionOfRay(const Block* stairBlock, Vector3i blockPos,
                                                           DataBlock blockData, const engine::Ray& ray,
                                                           bool needToTransferRightLeft) const = 0;
  virtual std::optional<Contact> GetOtherContactBlockCharacter(Vector3i blockPos, DataBlock blockData,
                                                               const Block* stairBlock,
                                                               const CharacterCollider& character,
                                                               bool needToTransferRightLeft) const = 0;

  // Fills the four tables; runs once, before any other use.
  BaseStairData& Init();

  // Appends the cell's faces, every one textured with the variant's first face rectangle.
  void Build(MeshBuilder& builder, const BlockInstance& blockInstance, const BlockMeta& blockMeta,
             bool needToTransferRightLeft) const;
  std::optional<Contact> GetContactBlockCharacter(Vector3i blockPos, DataBlock blockData,
                                                  const CharacterCollider& character,
                                                  bool needToTransferRightLeft) const;
  std::optional<Raycast> GetIntersectionOfRay(const Block* stairBlock, Vector3i blockPos, DataBlock blockData,
                                              const engine::Ray& ray, bool needToTransferRightLeft) const;

  // The face lists of a cell by world side.
  const FaceSet& GetFaceSet(DataBlock blockData, bool needToTransferRightLeft) const;
  // The half slab of a cell in cell units: the lower half, or the upper one upside down.
  static Box HalfBox(DataBlock blockData);

  // Entry s of the result holds the faces that lie on side s.
  static FaceSet ResortStairFaces(FaceSet rawFaces);
  static FaceSet TransferDirection(FaceSet raw, BlockDirection dir);
  static FaceSet TransferTopBottom(FaceSet raw);
  static FaceSet TransferRightLeft(FaceSet raw);
  static FaceSet CalcVerticesAndIndices(FaceSet raw);

 protected:
  // A raised box given on x and z in the template frame, mirrored when asked, turned by the cell's
  // direction and moved to blockPos; its y range is the half above the slab (below it upside down).
  static Box RaisedBox(float minX, float minZ, float maxX, float maxZ, Vector3i blockPos, DataBlock blockData,
                       bool mirror);
  // A cell drawn on its own shows every side. Otherwise the sides holding a face inside the cell are always
  // drawn: the front (the riser), the tread side (Top, Bottom upside down) and, for the corners, the side
  // of the inner riser (Right, Left mirrored); any other side only toward a see-through world neighbour.
  static bool IsSideShown(CubeSide actualSide, CubeSide nowSide, const BlockInstance& blockInstance,
                          bool hasInnerRiser, bool mirror);
  static std::optional<Contact> Touch(const Box& box, const CharacterCollider& character);
  static std::optional<Raycast> Hit(const Box& box, const engine::Ray& ray);
};
