/*
 * A small integer pair with value equality, usable in constant expressions and as a key in
 * unordered containers through the hash specialization at the end.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Integer 2D vector.
struct Vector2i {
  int x = 0;
  int y = 0;

  constexpr Vector2i() = default;
  constexpr Vector2i(int x_, int y_) : x(x_), y(y_) {}

  // Only declared here, since the type is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector2i zero;
  static const Vector2i one;
  static const Vector2i up;
  static const Vector2i down;
  static const Vector2i left;
  static const Vector2i right;

  constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2i&) const = default;

  // Works per component, so the result may equal neither input: Min of (1, 5) and (3, 2) is (1,
  // 2).
  static constexpr Vector2i Min(Vector2i a, Vector2i b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2i Max(Vector2i a, Vector2i b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }

  // Different vectors may collide: (3, 1) gives 3 ^ 4 = 7, as does (7, 0).
  constexpr int GetHashCode() const { return x ^ (y << 2); }
  std::string ToString() const { return "Vector2i(" + std::to_string(x) + " " + std::to_string(y) + ")"; }
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};

template <>
struct std::hash<Vector2i> {
  std::size_t operator()(const Vector2i& v) const noexcept {
    // Going through unsigned keeps a negative hash from being sign-extended into a wider size_t.
    return static_cast<std::size_t>(static_cast<unsigned>(v.GetHashCode()));
  }
};
