/*
 * Does integer vector arithmetic component by component, converts to and from float vectors, and
 * supplies the equality and hash that unordered containers need for keys. The arithmetic operators
 * return new values, and the compound assignments are built on them. The named constants are only
 * declared inside the struct and defined after it, because the type is incomplete until its
 * closing brace.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <string>

// Integer 3D vector: cell positions and steps in the block grid.
struct Vector3i {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3i() = default;
  constexpr Vector3i(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3i(int x_, int y_) : x(x_), y(y_), z(0) {}

  static const Vector3i zero;
  static const Vector3i one;
  static const Vector3i forward;
  static const Vector3i back;
  static const Vector3i up;
  static const Vector3i down;
  static const Vector3i left;
  static const Vector3i right;
  // The six neighbour steps, in the order neighbour visits follow.
  static const Vector3i directions[6];

  // 0 is x, 1 is y, anything else is z.
  constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static constexpr Vector3i Mul(Vector3i a, Vector3i b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Truncates toward zero, so -1 / 16 gives 0. No component of b may be 0.
  static constexpr Vector3i Div(Vector3i a, Vector3i b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
  static constexpr Vector3i Min(Vector3i a, Vector3i b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3i Max(Vector3i a, Vector3i b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // Rounds down before the cast, which alone would cut toward zero: -0.5 becomes -1, not 0. The
  // result must fit an int.
  static Vector3i Floor(const glm::vec3& v) {
    return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
            static_cast<int>(std::floor(v.z))};
  }
  static Vector3i Ceil(const glm::vec3& v) {
    return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y)),
            static_cast<int>(std::ceil(v.z))};
  }
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  static Vector3i Round(const glm::vec3& v) {
    return {static_cast<int>(std::round(v.x)), static_cast<int>(std::round(v.y)),
            static_cast<int>(std::round(v.z))};
  }
  // Number of cells in a box with these side lengths: {16, 16, 16} gives 4096. The product must
  // fit an int.
  static constexpr int ArrSize(Vector3i v) { return v.x * v.y * v.z; }

  constexpr Vector3i operator-() const { return {-x, -y, -z}; }
  constexpr Vector3i operator+(Vector3i o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3i operator-(Vector3i o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3i operator*(int k) const { return {x * k, y * k, z * k}; }
  constexpr Vector3i operator/(int k) const { return {x / k, y / k, z / k}; }
  // Shifting floors negative components where operator/ truncates: -1 >> 4 is -1, but -1 / 16 is
  // 0. The count is masked to 0..31, so a shift by 32 leaves the value unchanged.
  constexpr Vector3i operator>>(int n) const { return {x >> (n & 31), y >> (n & 31), z >> (n & 31)}; }
  constexpr Vector3i& operator+=(Vector3i o) { return *this = *this + o; }
  constexpr Vector3i& operator-=(Vector3i o) { return *this = *this - o; }

  constexpr bool operator==(const Vector3i&) const = default;
  // True only when the relation holds on every component.
  constexpr bool operator>=(Vector3i o) const { return x >= o.x && y >= o.y && z >= o.z; }
  // A partial order: for {1, 0, 0} and {0, 1, 0} neither <= nor >= holds, so a failed test doesn't
  // imply the opposite one.
  constexpr bool operator<=(Vector3i o) const { return x <= o.x && y <= o.y && z <= o.z; }

  operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

  // Collisions are expected: z >> 2 drops two bits, so cells differing only in z from 0 to 3 share
  // a hash and equality tells them apart.
  constexpr int GetHashCode() const { return x ^ (y << 2) ^ (z >> 2); }
  std::string ToString() const {
    return "Vector3i(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
  }
};

constexpr Vector3i operator*(int k, Vector3i v) {
  return v * k;
}

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
// Opposite steps sit in pairs, so i ^ 1 is the reverse of step i: 2 is back, 3 is forward.
inline constexpr Vector3i Vector3i::directions[6] = {{-1, 0, 0}, {1, 0, 0},  {0, 0, -1},
                                                     {0, 0, 1},  {0, -1, 0}, {0, 1, 0}};

template <>
struct std::hash<Vector3i> {
  std::size_t operator()(const Vector3i& v) const noexcept {
    return static_cast<std::size_t>(static_cast<unsigned>(v.GetHashCode()));
  }
};
