#include "world/ChunkNeighbourhood.h"

#include <bit>
#include <cstring>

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
      SeeThroughRow(&chunk.blocks[LocalPosition::ToIndex(0, y, z)], seeThrough, &see[Index(0, y, z)]);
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
      SeeThroughRow(&c->blocks[LocalPosition::ToIndex(0, y, 0)], seeThrough, &see[Index(0, y, 16)]);
  if (const Chunk* c = neighbour(0, 0, -1))
    for (int y = 0; y < 16; ++y)
      SeeThroughRow(&c->blocks[LocalPosition::ToIndex(0, y, 15)], seeThrough, &see[Index(0, y, -1)]);
  if (const Chunk* c = neighbour(1, 0, 0))
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < 16; ++y) see[Index(16, y, z)] = seeThrough[c->GetBlock(0, y, z).blockId];
  if (const Chunk* c = neighbour(-1, 0, 0))
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < 16; ++y) see[Index(-1, y, z)] = seeThrough[c->GetBlock(15, y, z).blockId];
  if (const Chunk* c = neighbour(0, 1, 0))
    for (int z = 0; z < 16; ++z)
      SeeThroughRow(&c->blocks[LocalPosition::ToIndex(0, 0, z)], seeThrough, &see[Index(0, 16, z)]);
  if (const Chunk* c = neighbour(0, -1, 0))
    for (int z = 0; z < 16; ++z)
      SeeThroughRow(&c->blocks[LocalPosition::ToIndex(0, 15, z)], seeThrough, &see[Index(0, -1, z)]);
  Summarise();
}

void ChunkNeighbourhood::Summarise() {
  // Eight cells at a time in 64-bit words: each flag is a byte of 0 or 1, so the six neighbours sum to at
  // most 6 per byte with no carry between bytes, and multiplying by ONES adds the eight bytes (at most
  // 48) into the top one.
  constexpr uint64_t ONES = 0x0101010101010101ull;
  const auto load = [this](int at) {
    uint64_t v;
    std::memcpy(&v, &see[at], 8);
    return v;
  };
  solidSides = 0;
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y)
      for (int half = 0; half < 16; half += 8) {
        const int at = Index(half, y, z);
        const uint64_t around =
            load(at + DZ) + load(at - DZ) + load(at + DX) + load(at - DX) + load(at + DY) + load(at - DY);
        // A byte's sum (0..6) is not 0 when one of its three low bits is set.
        const uint64_t any = (around | around >> 1 | around >> 2) & ONES;
        std::memcpy(&exposed[LocalPosition::ToIndex(half, y, z)], &any, 8);
        // Solid cells (flag 0) keep their byte of the sum, see-through ones lose it.
        const uint64_t solid = (load(at) ^ ONES) * 0xFF;
        solidSides += static_cast<int>(((around & solid) * ONES) >> 56);
      }
}
