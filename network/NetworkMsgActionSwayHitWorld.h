#pragma once

#include <cstdint>

// A melee swing that struck a block.
struct NetworkMsgActionSwayHitWorld {
  int32_t posX = 0, posY = 0, posZ = 0;         // the struck cell in the block grid
  float norX = 0.0f, norY = 0.0f, norZ = 0.0f;  // normal of the struck face
  uint8_t blockId = 0;
  int32_t blockData = 0;  // the cell's category (variant index), not the whole data byte

  bool operator==(const NetworkMsgActionSwayHitWorld&) const = default;
};
