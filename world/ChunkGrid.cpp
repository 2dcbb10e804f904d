/*
 * Makes a slot's chunk on first request; the grid keeps ownership of it.
 */
#include "world/ChunkGrid.h"

Chunk* ChunkGrid::GetChunkInstance(int x, int y, int z) {
  if (!ChunkPosition::Check(x, y, z)) return nullptr;
  std::unique_ptr<Chunk>& slot = chunks[ChunkPosition::ToIndex(x, y, z)];
  if (!slot) slot = std::make_unique<Chunk>(ChunkPosition(x, y, z));
  return slot.get();
}
