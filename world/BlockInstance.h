#pragma once

#include "world/DataBlock.h"
#include "world/LocalPosition.h"

class Chunk;
class ChunkNeighbourhood;
class MapData;

// The cell being built: handed by reference to a block type's Build and face tests.
struct BlockInstance {
  const MapData* mapData = nullptr;
  // Null when the cell is drawn alone, outside any chunk.
  const Chunk* chunk = nullptr;
  LocalPosition localPos;
  int index = 0;
  DataBlock data;
  // Draw every face regardless of neighbours.
  bool forceBuild = false;
  // The chunk's cells and border gathered for a whole-chunk build, or null: shapes may read neighbours
  // from it instead of through the chunk.
  const ChunkNeighbourhood* around = nullptr;
};
