/*
 * Keeps a chunk-local cell in three bytes and packs it into an array index. Arithmetic does not
 * hold the range, so a moved position needs Check or a correction before ToIndex.
 */
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "world/Vector3i.h"

// A cell inside its chunk: local coordinates 0..15 per axis, one signed byte each.
struct LocalPosition {
  int8_t x = 0;
  int8_t y = 0;
  int8_t z = 0;

  constexpr LocalPosition() = default;
  constexpr LocalPosition(int x_, int y_, int z_)
      : x(static_cast<int8_t>(x_)), y(static_cast<int8_t>(y_)), z(static_cast<int8_t>(z_)) {}

  static const LocalPosition zero;

  // Four bits per axis: (3, 2, 1) gives 3 + 32 + 256 = 291, and valid cells fill 0..4095 without
  // overlap. A coordinate of 16 would spill into the next axis's bits.
  static constexpr int ToIndex(int x, int y, int z) { return x | y << 4 | z << 8; }
  constexpr int ToIndex() const { return ToIndex(x, y, z); }
  static constexpr bool Check(int x, int y, int z) {
    return x >= 0 && x <= 15 && y >= 0 && y <= 15 && z >= 0 && z <= 15;
  }
  constexpr bool Check() const { return Check(x, y, z); }

  // Per component, kept in a signed byte; the result may leave 0..15 (see WorldPosition::FixCoord).
  constexpr LocalPosition operator+(Vector3i v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr LocalPosition operator-(Vector3i v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr bool operator==(const LocalPosition&) const = default;

  explicit constexpr operator Vector3i() const { return {x, y, z}; }
  operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  std::string ToString() const {
    // to_string takes the byte as an int, so it prints a number, not a character.
    return "LocalPosition(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
  }
};

inline constexpr LocalPosition LocalPosition::zero{0, 0, 0};
