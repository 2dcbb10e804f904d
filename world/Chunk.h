/*
 * Holds the 4096 cells of one chunk together with its place in the grid. Cell access is plain
 * array indexing. The neighbour getters test the axis bits of the local index, step within the
 * array when they can, and otherwise ask the map for the cell in the next chunk. That crossing
 * relies on index and position naming the same chunk.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "world/ChunkPosition.h"
#include "world/CubeSide.h"
#include "world/DataBlock.h"
#include "world/LocalPosition.h"
#include "world/Vector3i.h"

class ChunkRenderer;
class MapData;

// 16 x 16 x 16 cells by local index x | y << 4 | z << 8.
class Chunk {
 public:
  static constexpr int X_BITS = 4, Y_BITS = 4, Z_BITS = 4;
  static constexpr int X_SIZE = 16, Y_SIZE = 16, Z_SIZE = 16;
  static constexpr int X_MASK = 15, Y_MASK = 15, Z_MASK = 15;
  static constexpr int X_MAX = 15, Y_MAX = 15, Z_MAX = 15;
  static constexpr int ARRAY_SIZE = 4096;
  // A MAX mask picks one axis's bits out of a local index, and the MIN mask, its complement,
  // clears them. Index 1000 is x 8, y 14, z 3: 1000 & 240 is 224 (y 14 in place), and 1000 & -241
  // is 776 (y 0).
  static constexpr int LOCAL_MAX_X_MASK = 15, LOCAL_MIN_X_MASK = -16;
  static constexpr int LOCAL_MAX_Y_MASK = 240, LOCAL_MIN_Y_MASK = -241;
  static constexpr int LOCAL_MAX_Z_MASK = 3840, LOCAL_MIN_Z_MASK = -3841;
  // Steps between neighbouring chunk indices, which pack x | y << 6 | z << 10; the LOCAL steps
  // below do the same for cells.
  static constexpr int CHUNK_DX = 1, CHUNK_DY = 64, CHUNK_DZ = 1024;
  static constexpr int LOCAL_DX = 1, LOCAL_DY = 16, LOCAL_DZ = 256;
  static constexpr Vector3i SIZE{16, 16, 16};
  // Bytes of the stored form: blockId and blockData per cell in local-index order.
  static constexpr int SERIALIZED_SIZE = ARRAY_SIZE * 2;

  explicit Chunk(ChunkPosition position_) : index(position_.ToIndex()), position(position_) {}

  // Must stay equal to position.ToIndex(): a crossing tests the grid's edge on position but steps
  // from index.
  int index;
  // Not owned: destroying the chunk does not delete the renderer.
  ChunkRenderer* chunkRenderer = nullptr;
  ChunkPosition position;
  std::array<DataBlock, ARRAY_SIZE> blocks{};

  std::vector<uint8_t> serialize() const;
  // Takes the stored form back; fewer than 8192 bytes is an invalid record (InvalidRecordError).
  void serialize(std::span<const uint8_t> bytes);

  Vector3i minWorldPos() const { return Vector3i(position) * 16; }
  // The last cell inside the chunk, not one past it: chunk (2, 1, 0) spans (32, 16, 0) to (47, 31,
  // 15).
  Vector3i maxWorldPos() const { return Vector3i(position) * 16 + Vector3i(15, 15, 15); }

  // Plain cell access, no range check.
  DataBlock GetBlock(int localIndex) const { return blocks[localIndex]; }
  DataBlock GetBlock(int x, int y, int z) const { return blocks[LocalPosition::ToIndex(x, y, z)]; }
  DataBlock GetBlock(LocalPosition p) const { return blocks[p.ToIndex()]; }
  void SetBlock(int localIndex, DataBlock cell) { blocks[localIndex] = cell; }
  void SetBlock(int x, int y, int z, DataBlock cell) { blocks[LocalPosition::ToIndex(x, y, z)] = cell; }
  void SetBlock(LocalPosition p, DataBlock cell) { blocks[p.ToIndex()] = cell; }

  // The neighbouring cell, crossing into the next chunk at a border; the grid's edge reads as empty.
  DataBlock GetFrontBlock(const MapData& map, int i) const {
    return (i & LOCAL_MAX_Z_MASK) != LOCAL_MAX_Z_MASK ? blocks[i + LOCAL_DZ] : CrossFront(map, i);
  }
  DataBlock GetBackBlock(const MapData& map, int i) const {
    return (i & LOCAL_MAX_Z_MASK) != 0 ? blocks[i - LOCAL_DZ] : CrossBack(map, i);
  }
  DataBlock GetRightBlock(const MapData& map, int i) const {
    // At x 15 a step of 1 would carry into the y bits and read a wrong cell of this same chunk: 15
    // + 1 is 16, which is x 0, y 1.
    return (i & LOCAL_MAX_X_MASK) != LOCAL_MAX_X_MASK ? blocks[i + LOCAL_DX] : CrossRight(map, i);
  }
  DataBlock GetLeftBlock(const MapData& map, int i) const {
    return (i & LOCAL_MAX_X_MASK) != 0 ? blocks[i - LOCAL_DX] : CrossLeft(map, i);
  }
  DataBlock GetTopBlock(const MapData& map, int i) const {
    return (i & LOCAL_MAX_Y_MASK) != LOCAL_MAX_Y_MASK ? blocks[i + LOCAL_DY] : CrossTop(map, i);
  }
  DataBlock GetBottomBlock(const MapData& map, int i) const {
    return (i & LOCAL_MAX_Y_MASK) != 0 ? blocks[i - LOCAL_DY] : CrossBottom(map, i);
  }
  DataBlock GetAdjacentBlock(const MapData& map, int i, CubeSide side) const;

 private:
  DataBlock CrossFront(const MapData& map, int i) const;
  DataBlock CrossBack(const MapData& map, int i) const;
  DataBlock CrossRight(const MapData& map, int i) const;
  DataBlock CrossLeft(const MapData& map, int i) const;
  DataBlock CrossTop(const MapData& map, int i) const;
  DataBlock CrossBottom(const MapData& map, int i) const;
};
