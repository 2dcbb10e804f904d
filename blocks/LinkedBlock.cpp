/*
 * Works out which horizontal neighbours a shape reaches toward. The four side checks read the
 * neighbouring cell from the map and pass its block to the derived type's LinksTo; GetLinks
 * gathers the answers for both mesh building and contact.
 */
#include "blocks/LinkedBlock.h"

#include "world/CubeBlock.h"
#include "world/MapData.h"

LinkedBlock::LinkedBlock(uint8_t id_, std::vector<BlockMeta> variants) {
  // Assigned in the body because both members belong to the base class, which an initializer list
  // here cannot name.
  id = id_;
  _blockMetas = std::move(variants);
}

Block* LinkedBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

std::optional<Raycast> LinkedBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                         const engine::Ray&) const {
  return std::nullopt;
}

bool LinkedBlock::IsFrontSolid(const MapData& map, Vector3i blockPos) const {
  return LinksTo(map.GetBlock(blockPos + Vector3i::forward).block());
}
bool LinkedBlock::IsBackSolid(const MapData& map, Vector3i blockPos) const {
  return LinksTo(map.GetBlock(blockPos + Vector3i::back).block());
}
bool LinkedBlock::IsRightSolid(const MapData& map, Vector3i blockPos) const {
  return LinksTo(map.GetBlock(blockPos + Vector3i::right).block());
}
bool LinkedBlock::IsLeftSolid(const MapData& map, Vector3i blockPos) const {
  return LinksTo(map.GetBlock(blockPos + Vector3i::left).block());
}

BlockLinks LinkedBlock::GetLinks(const MapData* map, Vector3i blockPos) const {
  if (map == nullptr) return {};
  // The order front, back, right, left must match the fields of BlockLinks.
  return {IsFrontSolid(*map, blockPos), IsBackSolid(*map, blockPos), IsRightSolid(*map, blockPos),
          IsLeftSolid(*map, blockPos)};
}

BlockLinks LinkedBlock::GetLinks(const BlockInstance& instance) const {
  // Tested first, because the overload below answers a missing map with no links instead of all
  // four.
  if (BlockLinks::IsAlone(instance)) return BlockLinks::All();
  return GetLinks(instance.mapData, BlockLinks::GridPosition(instance));
}

const BlockMeta* LinkedBlock::Variant(const BlockInstance& instance) const {
  // Points into _blockMetas, so it holds only while that list is unchanged.
  return _blockMetas.empty() ? nullptr : &_blockMetas[GetBlockMetaIndex(instance)];
}

bool LinkedBlock::IsLinkingCube(const Block* neighbour, BlockFamily refused) {
  // The null test must precede the call to family().
  return neighbour != nullptr && dynamic_cast<const CubeBlock*>(neighbour) != nullptr &&
         neighbour->family() != refused;
}
