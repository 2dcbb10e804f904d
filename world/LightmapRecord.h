#pragma once

#include <cstdint>
#include <vector>

// The stored form of a light map: per chunk index the length of its level array (0 or 2048), and the
// present arrays back to back in chunk-index order.
struct LightmapRecord {
  std::vector<uint32_t> indexes;
  std::vector<uint8_t> values;
};
