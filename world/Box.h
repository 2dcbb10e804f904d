#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "engine/geometry/AABB.h"
#include "world/Vector3i.h"

// An axis-aligned box in cell units, the part every block shape is made of, with the shared unit-cube
// tables. Every six-face table is in CubeSide order: Front +z, Back -z, Right +x, Left -x, Top +y,
// Bottom -y. Each face's four corners are ordered so that the triangles (0, 1, 2) and (0, 2, 3) are
// clockwise seen from outside, facing the face's normal.
struct Box {
  using FaceVertices = std::array<std::array<glm::vec3, 4>, 6>;

  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  constexpr Box() = default;
  constexpr Box(const glm::vec3& min_, const glm::vec3& max_) : min(min_), max(max_) {}

  static Box CenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  static constexpr Box MinMax(const glm::vec3& min, const glm::vec3& max) { return {min, max}; }

  glm::vec3 size() const { return max - min; }
  // Keeps the centre.
  void size(const glm::vec3& value) {
    const glm::vec3 c = center();
    min = c - value * 0.5f;
    max = c + value * 0.5f;
  }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  // Keeps the size.
  void center(const glm::vec3& value) {
    const glm::vec3 half = (max - min) * 0.5f;
    min = value - half;
    max = value + half;
  }
  void Add(const glm::vec3& offset) {
    min += offset;
    max += offset;
  }
  // The corners of each face, after the corner table.
  constexpr FaceVertices vertices() const {
    const glm::vec3& a = min;
    const glm::vec3& b = max;
    return {{
        {{{b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}}},  // Front
        {{{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}},  // Back
        {{{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}},  // Right
        {{{a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}}},  // Left
        {{{b.x, b.y, b.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}}},  // Top
        {{{a.x, a.y, b.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}}},  // Bottom
    }};
  }

  engine::AABB ToAABB() const { return {min, max}; }
  constexpr bool operator==(const Box&) const = default;

  // Constant-initialised, so shapes may read them from their own static tables at any time.
  static const Box unitBox;
  static const FaceVertices unitVertices;
  static const std::array<Vector3i, 6> directions;
  static const std::array<glm::vec3, 6> normals;
};

// The box of centre (0.5, 0.5, 0.5) and size (1, 1, 1).
inline constexpr Box Box::unitBox{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
inline constexpr Box::FaceVertices Box::unitVertices = Box::unitBox.vertices();
inline constexpr std::array<Vector3i, 6> Box::directions{
    {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
inline constexpr std::array<glm::vec3, 6> Box::normals{
    {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
