#pragma once

#include <cstdint>
#include <vector>

// One light map (sun or glow) of the whole chunk grid.
struct VDLights {
  // Per chunk slot in grid index order: the byte length of its light array, 2048 or 0.
  std::vector<uint16_t> indexes;
  // The light arrays of the slots whose entry is not 0, concatenated; two 4-bit levels per byte.
  std::vector<uint8_t> values;

  bool operator==(const VDLights&) const = default;
};
