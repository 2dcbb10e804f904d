#pragma once

#include "world/DataBlock.h"
#include "world/LocalPosition.h"

class Chunk;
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
};
