#pragma once

#include "world/CubeBlock.h"

// A cube that faces one way: the cell's direction turns which face rectangle shows on each side.
class DirCubeBlock : public CubeBlock {
 public:
  // Imported data AND 7: 3 BACKWARD, 4 RIGHT, 5 LEFT, anything else FORWARD; category 0.
  DataBlock CreateBlockData(uint8_t data) const override;
};
