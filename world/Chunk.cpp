/*
 * Turns a chunk's cells into a flat byte record and back, and answers neighbour reads that may
 * leave the chunk. The inline getters of the header settle steps inside the chunk and call a Cross
 * method only at a border, where the read goes through the map.
 */
#include "world/Chunk.h"

#include "world/InvalidRecordError.h"
#include "world/MapData.h"

std::vector<uint8_t> Chunk::serialize() const {
  std::vector<uint8_t> bytes(SERIALIZED_SIZE);
  for (int i = 0; i < ARRAY_SIZE; ++i) {
    bytes[2 * i] = blocks[i].blockId;
    bytes[2 * i + 1] = blocks[i].blockData;
  }
  return bytes;
}

void Chunk::serialize(std::span<const uint8_t> bytes) {
  // Checked before the first cell is written, so a short record leaves the chunk as it was. Bytes
  // past SERIALIZED_SIZE are ignored.
  if (bytes.size() < static_cast<size_t>(SERIALIZED_SIZE)) {
    throw InvalidRecordError("chunk record of " + std::to_string(bytes.size()) + " bytes, expected " +
                             std::to_string(SERIALIZED_SIZE));
  }
  for (int i = 0; i < ARRAY_SIZE; ++i) blocks[i] = DataBlock(bytes[2 * i], bytes[2 * i + 1]);
}

DataBlock Chunk::GetAdjacentBlock(const MapData& map, int i, CubeSide side) const {
  switch (side) {
    case CubeSide::Front:
      return GetFrontBlock(map, i);
    case CubeSide::Back:
      return GetBackBlock(map, i);
    case CubeSide::Right:
      return GetRightBlock(map, i);
    case CubeSide::Left:
      return GetLeftBlock(map, i);
    case CubeSide::Top:
      return GetTopBlock(map, i);
    case CubeSide::Bottom:
      return GetBottomBlock(map, i);
  }
  return DataBlock::blank;
}

// Each crossing reads local 0 (or 15) of the next chunk along the axis, or empty at the grid's edge.
DataBlock Chunk::CrossFront(const MapData& map, int i) const {
  // Here z is 15, so subtracting 15 * 256 = 3840 gives z 0 with x and y kept: 3845 becomes 5.
  return position.z != ChunkGrid::Z_MAX ? map.GetBlock(index + CHUNK_DZ, i - 3840) : DataBlock::blank;
}
DataBlock Chunk::CrossBack(const MapData& map, int i) const {
  return position.z != 0 ? map.GetBlock(index - CHUNK_DZ, i + 3840) : DataBlock::blank;
}
DataBlock Chunk::CrossRight(const MapData& map, int i) const {
  // Without the edge test, index + 1 at x 63 would name chunk x 0 of the next y row.
  return position.x != ChunkGrid::X_MAX ? map.GetBlock(index + CHUNK_DX, i - 15) : DataBlock::blank;
}
DataBlock Chunk::CrossLeft(const MapData& map, int i) const {
  return position.x != 0 ? map.GetBlock(index - CHUNK_DX, i + 15) : DataBlock::blank;
}
DataBlock Chunk::CrossTop(const MapData& map, int i) const {
  return position.y != ChunkGrid::Y_MAX ? map.GetBlock(index + CHUNK_DY, i - 240) : DataBlock::blank;
}
DataBlock Chunk::CrossBottom(const MapData& map, int i) const {
  return position.y != 0 ? map.GetBlock(index - CHUNK_DY, i + 240) : DataBlock::blank;
}
