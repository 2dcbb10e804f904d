/*
 * Picks one of three stair shapes for a cell, straight, dent or bulge, from the stairs in front of
 * it and behind it, and passes drawing, ray tests and contact on to that shape. The choice is
 * worked out on each call and not stored, so a changed neighbour counts from the next call. The
 * shape objects are shared by all stairs and hold no cell's state, so position, data and the
 * mirror flag are passed along.
 */
#include "blocks/StairBlock.h"

#include "world/BlockDirectionUtils.h"
#include "world/CharacterCollider.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

namespace {

struct Shapes {
  SlopStairData slop;
  DentStairData dent;
  BulgeStairData bulge;
  // Init runs here so that no shape can be handed out before it is set up.
  Shapes() {
    slop.Init();
    dent.Init();
    bulge.Init();
  }
};

const Shapes& TheShapes() {
  // Built on the first call and kept until the program ends, so the shape pointers in StairData
  // stay valid.
  static const Shapes shapes;
  return shapes;
}

// Does the neighbour cell hold a stair of the same upside-down flag turned a quarter from dir?
bool Links(DataBlock neighbour, DataBlock self) {
  if (dynamic_cast<const StairBlock*>(neighbour.block()) == nullptr) return false;
  if (neighbour.blockData1() != self.blockData1()) return false;
  // An odd sum means a quarter turn: 0 and 3 link, while 0 and 2 face opposite ways and 1 and 1
  // are parallel.
  return (static_cast<int>(self.direction()) + static_cast<int>(neighbour.direction())) % 2 == 1;
}

// The mirrored form makes the corner continue the neighbour's raised half.
bool Mirror(DataBlock neighbour, DataBlock self) {
  // Only meaningful once Links holds. Self 0 with neighbour 3 is mirrored, as (3 + 1) % 4 is 0;
  // self 0 with neighbour 1 is not.
  return static_cast<int>(self.direction()) == (static_cast<int>(neighbour.direction()) + 1) % 4;
}

}  // namespace

StairBlock::StairBlock(uint8_t id_, std::vector<BlockMeta> variants) {
  id = id_;
  _blockMetas = std::move(variants);
}

const SlopStairData& StairBlock::slopStairData() {
  return TheShapes().slop;
}
const DentStairData& StairBlock::dentStairData() {
  return TheShapes().dent;
}
const BulgeStairData& StairBlock::bulgeStairData() {
  return TheShapes().bulge;
}

StairBlock::StairData StairBlock::GetStairData(Vector3i blockPos, DataBlock blockData,
                                               const MapData* mapData) {
  if (mapData != nullptr) {
    const BlockDirection dir = blockData.direction();
    const DataBlock front =
        mapData->GetBlock(blockPos + BlockDirectionUtils::TransformVector(Vector3i::forward, dir));
    // The front is tested first, so a stair linked at both ends becomes a dent. Only the
    // neighbour's direction and flag are read, never its shape, so the choice does not spread from
    // stair to stair.
    if (Links(front, blockData)) return {&dentStairData(), Mirror(front, blockData)};
    const DataBlock back =
        mapData->GetBlock(blockPos + BlockDirectionUtils::TransformVector(Vector3i::back, dir));
    if (Links(back, blockData)) return {&bulgeStairData(), Mirror(back, blockData)};
  }
  return {&slopStairData(), false};
}

Block* StairBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock StairBlock::CreateBlockData(uint8_t data) const {
  static constexpr BlockDirection DIRECTIONS[4] = {BlockDirection::LEFT, BlockDirection::RIGHT,
                                                   BlockDirection::BACKWARD, BlockDirection::FORWARD};
  DataBlock cell(id, 0);
  // Data 6 gives blockData1 1 and index 2, BACKWARD. The table order is that of the incoming data,
  // not of the enum, so it must not be sorted.
  cell.blockData1(data >> 2);
  cell.direction(DIRECTIONS[data & 3]);
  return cell;
}

void StairBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  // Without variants there is no meta to index below.
  if (_blockMetas.empty()) return;
  // A cell drawn on its own reads no neighbour: straight, every side drawn.
  const bool alone = instance.chunk == nullptr || instance.mapData == nullptr || instance.forceBuild;
  // The local position is turned into a world one because GetStairData looks up neighbours by
  // world cell. Both pointers are known to be set on that branch.
  const StairData stair =
      alone ? StairData{&slopStairData(), false}
            : GetStairData(WorldPosition::ToWorldPosition(instance.chunk->position, instance.localPos),
                           instance.data, instance.mapData);
  stair.shape->Build(builder, instance, _blockMetas[GetBlockMetaIndex(instance)],
                     stair.needToTransferRightLeft);
}

std::optional<Raycast> StairBlock::GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                                        const engine::Ray& ray) const {
  const StairData stair = GetStairData(cell, data, &mapData);
  return stair.shape->GetIntersectionOfRay(this, cell, data, ray, stair.needToTransferRightLeft);
}

std::optional<Contact> StairBlock::GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                            const CharacterCollider& collider) const {
  // A collider without a map gets the straight shape, as GetStairData accepts null.
  const StairData stair = GetStairData(cell, data, collider.mapData());
  return stair.shape->GetContactBlockCharacter(cell, data, collider, stair.needToTransferRightLeft);
}
