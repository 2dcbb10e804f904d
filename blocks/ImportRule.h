#pragma once

#include <cstdint>

// How a type turns the 4-bit data value of an imported block into its cell's data byte.
enum class ImportRule : uint8_t {
  Plain,      // the data value is ignored
  Category,   // category = d
  Category7,  // category = d & 7
  Category3,  // category = d & 3
  Log,        // category = d & 3, then the axis (d >> 2) & 3 into the two low bits
  Quartz,     // 0, 1: that category; else category 2 with d - 2 in the two low bits
  Facing,     // direction from d & 7: 3 backward, 4 right, 5 left, else forward
  Dispenser,  // direction from d & 7: 2 backward, 3 forward, 4 left, else right
  Pumpkin,    // direction from d & 3: 0 backward, 1 right, 2 forward, 3 left
  Stair,      // blockData1 = d >> 2, then direction from d & 3: 0 left, 1 right, 2 backward, 3 forward
  Slab,       // category = d & 7, then blockData1 = d >> 3
  Piston,     // category = d & 7, then blockData1 = d >> 3
  Trapdoor,   // category = d & 3, blockData1 = bit 2, blockData2 = bit 3
  WallSide,   // category = (d & 7) - 2
  Button,     // category from d & 7: 3 gives 1, 2 gives 2, 1 gives 3, else 0
};
