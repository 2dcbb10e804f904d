/*
 * Turns grid coordinates into a chunk and a cell inside it by shifting and masking, then works on
 * the cells through the chunk grid. A write asks the grid for a chunk instance, while the column
 * scans only look chunks up and skip the absent ones, going from the top down. Chunk renderers are
 * raw pointers that this code deletes.
 */
#include "world/MapData.h"

#include "world/ChunkRenderer.h"

MapData::MapData(const WorldMapMeta& meta_) : meta(&meta_) {
  // Shifted on full ints: bounds beyond the reach of a signed-byte chunk position must not wrap the anchor.
  _anchorCP = meta_.minBlock >> 4;
  // A minimum of -5 gives chunk -1 and block -16, because the shift floors where a division would
  // give 0.
  _anchorBP = _anchorCP * 16;
}

MapData::~MapData() {
  for (const auto& chunk : grid.chunks)
    if (chunk) delete chunk->chunkRenderer;
}

void MapData::RecycleChunkRenderers() {
  for (const auto& chunk : grid.chunks) {
    if (!chunk || chunk->chunkRenderer == nullptr) continue;
    chunk->chunkRenderer->RecyleChunkRenderer();
    delete chunk->chunkRenderer;
    // Nulling the pointer keeps the destructor from deleting the renderer a second time.
    chunk->chunkRenderer = nullptr;
  }
}

void MapData::SetBlock(int x, int y, int z, DataBlock cell) {
  if (!WorldPosition::Check(x, y, z)) return;
  Chunk* chunk = grid.GetChunkInstance(x >> 4, y >> 4, z >> 4);
  // x = 37 lands in chunk 2 at local 5, as 37 = 2 * 16 + 5.
  chunk->blocks[LocalPosition::ToIndex(x & 15, y & 15, z & 15)] = cell;
}

int MapData::GetMaxY(int x, int z) const {
  if (!WorldPosition::Check(x, 0, z)) return 0;
  const int cx = x >> 4, cz = z >> 4, lx = x & 15, lz = z & 15;
  for (int cy = ChunkGrid::Y_MAX; cy >= 0; --cy) {
    const Chunk* chunk = grid.Get(cx, cy, cz);
    if (!chunk) continue;
    for (int ly = 15; ly >= 0; --ly) {
      // A block at y 0 also returns 0, so callers cannot tell it from an empty column.
      if (!chunk->GetBlock(lx, ly, lz).IsEmpty()) return cy * 16 + ly;
    }
  }
  return 0;
}

int MapData::GetStandOnMaxY(const glm::vec3& foot) const {
  const Vector3i cell = Vector3i::Floor(foot);
  if (!WorldPosition::Check(cell.x, 0, cell.z) || cell.y < 0) return 0;
  const int cx = cell.x >> 4, cz = cell.z >> 4, lx = cell.x & 15, lz = cell.z & 15;
  // A foot above the grid starts looking from the grid's top.
  int top = cell.y < Y_SIZE ? cell.y : Y_SIZE - 1;
  for (int cy = top >> 4; cy >= 0; --cy) {
    const Chunk* chunk = grid.Get(cx, cy, cz);
    // Only the first chunk is cut at the foot: top = 70 starts in chunk 4 at local 6, lower chunks
    // at 15.
    const int from = cy == (top >> 4) ? (top & 15) : 15;
    if (!chunk) continue;
    for (int ly = from; ly >= 0; --ly) {
      if (!chunk->GetBlock(lx, ly, lz).IsEmpty()) return cy * 16 + ly;
    }
  }
  return 0;
}

void MapData::AddMapEntity(std::unique_ptr<MapEntity> entity) {
  if (!entity) return;
  const MapEntityType type = entity->type();
  mapEntities[type].push_back(std::move(entity));
}
