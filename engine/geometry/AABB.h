#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box spanning min..max on each axis (bounds included). A box with min > max on some axis
// is empty and contains nothing.
struct AABB {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  constexpr AABB() = default;
  constexpr AABB(const glm::vec3& min_, const glm::vec3& max_) : min(min_), max(max_) {}

  static AABB CenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  // Half the size on each axis.
  glm::vec3 extents() const { return (max - min) * 0.5f; }

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  // Boxes that only touch on a face, edge or corner intersect.
  bool Intersects(const AABB& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  // The point of the box nearest to p (p itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min, max); }
  // Grows the box to hold p.
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Translate(const glm::vec3& offset) {
    min += offset;
    max += offset;
  }

  constexpr bool operator==(const AABB&) const = default;
};

}  // namespace engine
