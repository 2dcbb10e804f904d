#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "world/Vector3i.h"

// The sky-ray height of each column (x, z) at index x + z * 1024: every cell at or above it sees the sky.
class SunRayMap {
 public:
  static constexpr int SIZE = 1024 * 1024;

  SunRayMap() : rays(SIZE, 0) {}

  std::vector<uint8_t> rays;

  static constexpr int ToIndex(int x, int z) { return x + z * 1024; }
  static constexpr bool CheckIndex(int index) { return index >= 0 && index < SIZE; }
  // x and z are checked on their own: a column beside the grid never aliases a column of another row.
  static constexpr bool CheckColumn(int x, int z) {
    return static_cast<unsigned>(x) < 1024u && static_cast<unsigned>(z) < 1024u;
  }

  int GetRay(int x, int z) const { return CheckColumn(x, z) ? rays[ToIndex(x, z)] : 0; }
  // A height beyond a byte (256, above a column whose top cell is opaque) is kept at 255 rather than
  // wrapping to 0, which would light the whole column.
  void SetRay(int height, int x, int z) {
    if (CheckColumn(x, z))
      rays[ToIndex(x, z)] = static_cast<uint8_t>(height < 0 ? 0 : (height > 255 ? 255 : height));
  }
  bool IsRay(Vector3i pos) const { return pos.y >= GetRay(pos.x, pos.z); }

  const std::vector<uint8_t>& serialize() const { return rays; }
  // Copies a stored array from index 0; longer than the map is an invalid record (InvalidRecordError).
  void serialize(std::span<const uint8_t> stored);
};
