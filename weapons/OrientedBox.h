#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/geometry/BoxHit.h"
#include "engine/geometry/Ray.h"
#include "engine/geometry/Segment.h"

// A box turned in space: centre, three unit axes and the half size along each.
struct OrientedBox {
  glm::vec3 center{0.0f};
  std::array<glm::vec3, 3> axes{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)};
  glm::vec3 halfExtents{0.0f};

  // Where the segment enters the box (point in world terms), or none.
  std::optional<engine::BoxHit> Intersect(const engine::Segment& segment) const;
  std::optional<engine::BoxHit> Intersect(const engine::Ray& ray) const;

 private:
  glm::vec3 ToLocal(const glm::vec3& point) const;
  glm::vec3 ToWorld(const glm::vec3& local) const;
};
