#pragma once

#include "content/blockart/gen/Tile.h"

// Gives a painted tile its pack's finish: colour grading, softening, posterising, bevel, outline, creases.
class StylePass {
 public:
  static void Apply(Tile& tile);
};
