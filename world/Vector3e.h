#pragma once

#include <cmath>
#include <cstddef>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "world/Vector3i.h"

// Helpers on float 3D vectors.
struct Vector3e {
  static glm::vec3 Div(const glm::vec3& a, const glm::vec3& b) { return a / b; }
  static glm::vec3 Abs(const glm::vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
  // 1 for a positive component, -1 otherwise (zero included).
  static Vector3i Sign(const glm::vec3& v) {
    return {v.x > 0.0f ? 1 : -1, v.y > 0.0f ? 1 : -1, v.z > 0.0f ? 1 : -1};
  }
  // The list turned by one place: element i is raw[(i + 1) mod n].
  static std::vector<glm::vec3> stepVertices(std::span<const glm::vec3> raw) {
    std::vector<glm::vec3> out(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) out[i] = raw[(i + 1) % raw.size()];
    return out;
  }
};
