#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised; a zero direction is kept as zero (such a ray meets only what holds its
  // origin).
  Ray(const glm::vec3& origin_, const glm::vec3& direction_) : origin(origin_) {
    const float len = glm::length(direction_);
    direction = len > 0.0f ? direction_ / len : glm::vec3(0.0f);
  }

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
