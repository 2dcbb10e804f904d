#pragma once

#include "world/ChunkPosition.h"
#include "world/LocalPosition.h"
#include "world/Vector3i.h"

// Operations on grid coordinates (x 0..1023, y 0..255, z 0..1023). Splitting always shifts and masks:
// the arithmetic shift floors negative map coordinates where division would truncate.
struct WorldPosition {
  static constexpr ChunkPosition ToChunkPosition(int x, int y, int z) { return {x >> 4, y >> 4, z >> 4}; }
  static constexpr ChunkPosition ToChunkPosition(Vector3i p) { return ToChunkPosition(p.x, p.y, p.z); }
  static constexpr LocalPosition ToLocalPosition(int x, int y, int z) { return {x & 15, y & 15, z & 15}; }
  static constexpr LocalPosition ToLocalPosition(Vector3i p) { return ToLocalPosition(p.x, p.y, p.z); }

  static constexpr bool Check(int x, int y, int z) {
    return static_cast<unsigned>(x) < 1024u && static_cast<unsigned>(y) < 256u &&
           static_cast<unsigned>(z) < 1024u;
  }
  static constexpr bool Check(Vector3i p) { return Check(p.x, p.y, p.z); }

  // No range check: callers check first where a coordinate can leave the grid.
  static constexpr void ToChunkAndLocalIndex(int x, int y, int z, int& chunkIndex, int& localIndex) {
    chunkIndex = (x >> 4) | (y >> 4) << 6 | (z >> 4) << 10;
    localIndex = (x & 15) | (y & 15) << 4 | (z & 15) << 8;
  }
  static constexpr void ToChunkAndLocalIndex(Vector3i p, int& chunkIndex, int& localIndex) {
    ToChunkAndLocalIndex(p.x, p.y, p.z, chunkIndex, localIndex);
  }

  static constexpr Vector3i ToWorldPosition(ChunkPosition c, LocalPosition l) {
    return {c.x * 16 + l.x, c.y * 16 + l.y, c.z * 16 + l.z};
  }

  // Normalises a pair after a local step of at most one cell outside the chunk; each axis once.
  static constexpr void FixCoord(ChunkPosition& chunk, LocalPosition& local) {
    if (local.x < 0) local.x += 16, chunk.x -= 1;
    if (local.y < 0) local.y += 16, chunk.y -= 1;
    if (local.z < 0) local.z += 16, chunk.z -= 1;
    if (local.x > 15) local.x -= 16, chunk.x += 1;
    if (local.y > 15) local.y -= 16, chunk.y += 1;
    if (local.z > 15) local.z -= 16, chunk.z += 1;
  }
};
