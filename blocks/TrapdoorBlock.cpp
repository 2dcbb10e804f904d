/*
 * Reduces a cell's data to one of six thin boxes, then draws, ray-tests and collides with that
 * same box. CreateBlockData unpacks the imported number into the fields that GetCorrectTrapdoorBox
 * later reads, and Build and the two hit tests take their box from there, so the picture and the
 * solid part always agree.
 */
#include "blocks/TrapdoorBlock.h"

#include "blocks/CellBox.h"
#include "world/MeshBuilder.h"

// Each centre lies half a thickness from its side: 0.09375 with size 0.1875 spans 0 to 0.1875, and
// 0.90625 spans 0.8125 to 1.
const Box TrapdoorBlock::xMinBox = Box::CenterSize({0.09375f, 0.5f, 0.5f}, {0.1875f, 1.0f, 1.0f});
const Box TrapdoorBlock::xMaxBox = Box::CenterSize({0.90625f, 0.5f, 0.5f}, {0.1875f, 1.0f, 1.0f});
const Box TrapdoorBlock::zMinBox = Box::CenterSize({0.5f, 0.5f, 0.09375f}, {1.0f, 1.0f, 0.1875f});
const Box TrapdoorBlock::zMaxBox = Box::CenterSize({0.5f, 0.5f, 0.90625f}, {1.0f, 1.0f, 0.1875f});
const Box TrapdoorBlock::yMinBox = Box::CenterSize({0.5f, 0.09375f, 0.5f}, {1.0f, 0.1875f, 1.0f});
const Box TrapdoorBlock::yMaxBox = Box::CenterSize({0.5f, 0.90625f, 0.5f}, {1.0f, 0.1875f, 1.0f});

TrapdoorBlock::TrapdoorBlock(uint8_t id_, std::vector<BlockMeta> variants) {
  id = id_;
  _blockMetas = std::move(variants);
}

Block* TrapdoorBlock::InitBlock(const AtlasRectangles&) {
  return this;
}

DataBlock TrapdoorBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  // For example, 6 (binary 0110) gives category 2, blockData1 1 and blockData2 0, an upright slab
  // against +x.
  cell.category(data & 3);
  cell.blockData1((data >> 2) & 1);
  cell.blockData2((data >> 3) & 1);
  return cell;
}

Box TrapdoorBlock::GetCorrectTrapdoorBox(DataBlock blockData) {
  // Flat slabs are settled before the switch, so their category has no effect on the box.
  if (blockData.blockData1() == 0) return blockData.blockData2() == 0 ? yMinBox : yMaxBox;
  switch (blockData.category()) {
    case 0:
      return zMaxBox;
    case 1:
      return zMinBox;
    case 2:
      return xMaxBox;
    default:
      return xMinBox;
  }
}

void TrapdoorBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[0];
  builder.AddBox(GetCorrectTrapdoorBox(instance.data), instance.localPos, meta.material, meta.faces[0],
                 meta.faces[1]);
}

std::optional<Raycast> TrapdoorBlock::GetIntersectionOfRay(const MapData&, Vector3i cell, DataBlock data,
                                                           const engine::Ray& ray) const {
  return CellBox::Hit(GetCorrectTrapdoorBox(data), cell, ray);
}

std::optional<Contact> TrapdoorBlock::GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                               const CharacterCollider& collider) const {
  return CellBox::Touch(GetCorrectTrapdoorBox(data), cell, collider);
}
