#pragma once

#include <memory>
#include <vector>

#include "world/Chunk.h"
#include "world/ChunkPosition.h"

// The 64 x 16 x 64 chunk slots of one map, by chunk index x | y << 6 | z << 10; a slot is empty until
// written.
class ChunkGrid {
 public:
  static constexpr int X_BITS = 6, Y_BITS = 4, Z_BITS = 6;
  static constexpr int X_SIZE = 64, Y_SIZE = 16, Z_SIZE = 64;
  static constexpr int X_MASK = 63, Y_MASK = 15, Z_MASK = 63;
  static constexpr int X_MAX = 63, Y_MAX = 15, Z_MAX = 63;
  static constexpr int ARRAY_SIZE = 65536;

  ChunkGrid() : chunks(ARRAY_SIZE) {}

  std::vector<std::unique_ptr<Chunk>> chunks;

  // By index: the slot, no range check.
  Chunk* Get(int chunkIndex) const { return chunks[chunkIndex].get(); }
  // By position: null outside the grid or for an empty slot. Full ints are checked before any narrowing.
  Chunk* Get(int x, int y, int z) const {
    return ChunkPosition::Check(x, y, z) ? chunks[ChunkPosition::ToIndex(x, y, z)].get() : nullptr;
  }
  Chunk* Get(ChunkPosition p) const { return Get(p.x, p.y, p.z); }

  void Set(int chunkIndex, std::unique_ptr<Chunk> chunk) { chunks[chunkIndex] = std::move(chunk); }
  void Set(int x, int y, int z, std::unique_ptr<Chunk> chunk) {
    if (ChunkPosition::Check(x, y, z)) chunks[ChunkPosition::ToIndex(x, y, z)] = std::move(chunk);
  }
  void Set(ChunkPosition p, std::unique_ptr<Chunk> chunk) { Set(p.x, p.y, p.z, std::move(chunk)); }

  // The slot's chunk, created when empty; null outside the grid.
  Chunk* GetChunkInstance(int x, int y, int z);
  Chunk* GetChunkInstance(ChunkPosition p) { return GetChunkInstance(p.x, p.y, p.z); }
};
