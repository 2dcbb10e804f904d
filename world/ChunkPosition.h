#pragma once

#include <cstdint>
#include <string>

#include "world/Vector3i.h"

// A chunk in the grid: chunk coordinates x, z 0..63 and y 0..15, one signed byte each.
// Callers holding full ints check them with Check(int, int, int) before narrowing.
struct ChunkPosition {
  int8_t x = 0;
  int8_t y = 0;
  int8_t z = 0;

  constexpr ChunkPosition() = default;
  constexpr ChunkPosition(int x_, int y_, int z_)
      : x(static_cast<int8_t>(x_)), y(static_cast<int8_t>(y_)), z(static_cast<int8_t>(z_)) {}

  static const ChunkPosition zero;

  static constexpr int ToIndex(int x, int y, int z) { return x | y << 6 | z << 10; }
  constexpr int ToIndex() const { return ToIndex(x, y, z); }
  static constexpr bool Check(int x, int y, int z) {
    return x >= 0 && x <= 63 && y >= 0 && y <= 15 && z >= 0 && z <= 63;
  }
  constexpr bool Check() const { return Check(x, y, z); }

  constexpr ChunkPosition operator+(Vector3i v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr ChunkPosition operator-(Vector3i v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr ChunkPosition operator>>(int n) const { return {x >> (n & 31), y >> (n & 31), z >> (n & 31)}; }
  constexpr bool operator==(const ChunkPosition&) const = default;

  explicit constexpr operator Vector3i() const { return {x, y, z}; }

  std::string ToString() const {
    return "ChunkPosition(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
  }
};

inline constexpr ChunkPosition ChunkPosition::zero{0, 0, 0};
