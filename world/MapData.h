#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "world/ChunkGrid.h"
#include "world/DataBlock.h"
#include "world/GlowLightmap.h"
#include "world/MapEntity.h"
#include "world/SunLightmap.h"
#include "world/Vector3i.h"
#include "world/WorldMapMeta.h"
#include "world/WorldPosition.h"

class Block;

// One loaded map: its chunks, light, spawn and entities, in grid coordinates (map coordinates minus the
// anchor, the map's minimum block floored to a chunk).
class MapData {
 public:
  static constexpr int X_SIZE = 1024, Y_SIZE = 256, Z_SIZE = 1024;
  static constexpr int X_MASK = 1023, Y_MASK = 255, Z_MASK = 1023;

  // The description must outlive the map (the registry keeps both).
  explicit MapData(const WorldMapMeta& meta_);
  // Frees the chunks' renderer objects; their pooled instances are not touched (the pool may be gone by
  // then): a map that was shown is discarded through RecycleChunkRenderers first.
  ~MapData();
  MapData(const MapData&) = delete;
  MapData& operator=(const MapData&) = delete;

  const WorldMapMeta* meta;
  glm::vec3 spawnPosition{0.0f};
  ChunkGrid grid;
  SunLightmap sunLightmap;
  GlowLightmap glowLightmap;
  std::map<MapEntityType, std::vector<std::unique_ptr<MapEntity>>> mapEntities;
  Vector3i _anchorBP;
  Vector3i _anchorCP;

  Vector3i GetBlockPos(const Vector3i& mapPos) const { return mapPos - _anchorBP; }
  glm::vec3 GetBlockPos(const glm::vec3& mapPos) const { return mapPos - glm::vec3(_anchorBP); }
  Vector3i GetChunkPos(const Vector3i& mapChunk) const { return mapChunk - _anchorCP; }

  // The cell, or the empty cell outside the grid or in a chunk never written.
  DataBlock GetBlock(int x, int y, int z) const {
    if (!WorldPosition::Check(x, y, z)) return DataBlock::blank;
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(x, y, z, ci, li);
    return GetBlock(ci, li);
  }
  DataBlock GetBlock(Vector3i p) const { return GetBlock(p.x, p.y, p.z); }
  // No range check on the indexes.
  DataBlock GetBlock(int chunkIndex, int localIndex) const {
    const Chunk* c = grid.Get(chunkIndex);
    return c ? c->blocks[localIndex] : DataBlock::blank;
  }
  // Positions are small values that may come out of a step past the grid's edge: checked, as a wrong one
  // would index outside the grid.
  DataBlock GetBlock(ChunkPosition chunk, LocalPosition local) const {
    return chunk.Check() && local.Check() ? GetBlock(chunk.ToIndex(), local.ToIndex()) : DataBlock::blank;
  }

  // Creates the chunk when needed; ignored outside the grid.
  void SetBlock(int x, int y, int z, DataBlock cell);
  void SetBlock(Vector3i p, DataBlock cell) { SetBlock(p.x, p.y, p.z, cell); }
  // A block type is stored as its cell with blockData 0.
  void SetBlock(int x, int y, int z, const Block* type) { SetBlock(x, y, z, DataBlock(type)); }
  void SetBlock(Vector3i p, const Block* type) { SetBlock(p.x, p.y, p.z, type); }

  // The y of the highest non-empty cell in the column; 0 for none or outside the grid.
  int GetMaxY(int x, int z) const;
  // The y of the highest non-empty cell at or below the foot's cell; 0 for none.
  int GetStandOnMaxY(const glm::vec3& foot) const;

  void AddMapEntity(std::unique_ptr<MapEntity> entity);

  // Returns every chunk's renderer instance to its pool and frees the renderer; a chunk's renderer is
  // owned by its chunk (made with new).
  void RecycleChunkRenderers();
};
