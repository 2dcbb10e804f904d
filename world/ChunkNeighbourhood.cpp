#include "world/ChunkNeighbourhood.h"

#include "world/Chunk.h"
#include "world/MapData.h"

void ChunkNeighbourhood::FillSeeThrough(std::array<bool, 256>& table) {
  for (int id = 0; id < 256; ++id) table[id] = DataBlock(static_cast<uint8_t>(id), 0).IsAlpha();
}

ChunkNeighbourhood::ChunkNeighbourhood(const MapData& map, const Chunk& chunk) {
  std::array<bool, 256> seeThrough;
  FillSeeThrough(seeThrough);
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y) {
      const DataBlock* row = &chunk.blocks[LocalPosition::ToIndex(0, y, z)];
      bool* out = &see[Index(0, y, z)];
      for (int x = 0; x < 16; ++x) out[x] = seeThrough[row[x].blockId];
    }
  // The layer beside each side comes from the neighbouring chunk's facing slice; beyond the grid's edge,
  // or where no chunk was written, it is empty.
  const bool empty = seeThrough[0];
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      see[Index(a, b, 16)] = see[Index(a, b, -1)] = empty;
      see[Index(16, a, b)] = see[Index(-1, a, b)] = empty;
      see[Index(a, 16, b)] = see[Index(a, -1, b)] = empty;
    }
  const ChunkPosition at = chunk.position;
  auto neighbour = [&](int dx, int dy, int dz) { return map.grid.Get(at.x + dx, at.y + dy, at.z + dz); };
  if (const Chunk* c = neighbour(0, 0, 1))
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) see[Index(x, y, 16)] = seeThrough[c->GetBlock(x, y, 0).blockId];
  if (const Chunk* c = neighbour(0, 0, -1))
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) see[Index(x, y, -1)] = seeThrough[c->GetBlock(x, y, 15).blockId];
  if (const Chunk* c = neighbour(1, 0, 0))
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < 16; ++y) see[Index(16, y, z)] = seeThrough[c->GetBlock(0, y, z).blockId];
  if (const Chunk* c = neighbour(-1, 0, 0))
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < 16; ++y) see[Index(-1, y, z)] = seeThrough[c->GetBlock(15, y, z).blockId];
  if (const Chunk* c = neighbour(0, 1, 0))
    for (int z = 0; z < 16; ++z)
      for (int x = 0; x < 16; ++x) see[Index(x, 16, z)] = seeThrough[c->GetBlock(x, 0, z).blockId];
  if (const Chunk* c = neighbour(0, -1, 0))
    for (int z = 0; z < 16; ++z)
      for (int x = 0; x < 16; ++x) see[Index(x, -1, z)] = seeThrough[c->GetBlock(x, 15, z).blockId];
}
