// Block editing of the chunk builder: one cell changed, light updated, chunks flagged.
#include "authoring/GlowLightComputer.h"
#include "authoring/MapBuilder.h"
#include "authoring/SunLightComputer.h"
#include "world/Block.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

bool MapBuilder::SetBlockAndRebuild(MapData& map, Vector3i pos, DataBlock cell) {
  if (!WorldPosition::Check(pos) || IsReadingMap(map)) return false;
  const Block* type = cell.block();
  // A non-empty cell must name a registered type: nothing could draw, hit or light it otherwise.
  if (!cell.IsEmpty() && type == nullptr) return false;
  if (type != nullptr && !type->CanCreateBlock(pos)) return false;

  if (const Block* old = map.GetBlock(pos).block()) old->OnBlockDestroy(pos);
  if (type != nullptr) type->OnBlockCreate(pos, cell.direction());
  map.SetBlock(pos, cell);
  for (const Vector3i& dir : Vector3i::directions) {
    const Vector3i n = pos + dir;
    if (const Block* neighbour = map.GetBlock(n).block()) neighbour->OnNeighborBlockChanged(n, pos);
  }
  if (cell.IsEmpty()) {
    SunLightComputer::RemoveBlock(map, pos);
    GlowLightComputer::RemoveBlock(map, pos);
  } else {
    SunLightComputer::AddBlock(map, pos);
    GlowLightComputer::AddBlock(map, pos);
  }
  MarkChunksAfterEdit(map, pos);
  return true;
}

void MapBuilder::MarkChunksAfterEdit(MapData& map, Vector3i pos) {
  MarkBlockAsDirty(map, pos);
  const LocalPosition local = WorldPosition::ToLocalPosition(pos);
  // Per axis the step toward the neighbouring chunk the cell touches, 0 when it touches none.
  Vector3i side;
  for (int axis = 0; axis < 3; ++axis) {
    const int l = Vector3i(local)[axis];
    side[axis] = l == 0 ? -1 : (l == Chunk::X_MAX ? 1 : 0);
  }
  const Vector3i step[3] = {{side.x, 0, 0}, {0, side.y, 0}, {0, 0, side.z}};
  for (int a = 0; a < 3; ++a)
    if (side[a] != 0) MarkBlockAsDirty(map, pos + step[a]);
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      if (side[a] != 0 && side[b] != 0) MarkBlockLightAsDirty(map, pos + step[a] + step[b]);
  // The chunk sharing only the corner reads the cell too: its corner vertices sample it.
  if (side.x != 0 && side.y != 0 && side.z != 0) MarkBlockLightAsDirty(map, pos + side);
}

void MapBuilder::MarkBlockAsDirty(MapData& map, Vector3i pos) {
  Chunk* chunk = map.grid.Get(pos.x >> 4, pos.y >> 4, pos.z >> 4);
  if (chunk == nullptr) return;
  if (chunk->chunkRenderer == nullptr) chunk->chunkRenderer = new ChunkRenderer(chunk->position);
  chunk->chunkRenderer->isDirty = true;
}

void MapBuilder::MarkBlockLightAsDirty(MapData& map, Vector3i pos) {
  Chunk* chunk = map.grid.Get(pos.x >> 4, pos.y >> 4, pos.z >> 4);
  if (chunk != nullptr && chunk->chunkRenderer != nullptr) chunk->chunkRenderer->isLightDirty = true;
}
