/*
 * Hit-tests a turned box by moving the segment or ray into the box's own frame, where the box runs
 * from -halfExtents to halfExtents along the axes, and moving the hit point back to world space.
 */
#include "weapons/OrientedBox.h"

#include <glm/geometric.hpp>

#include "engine/geometry/AABB.h"
#include "engine/geometry/Intersection.h"

glm::vec3 OrientedBox::ToLocal(const glm::vec3& point) const {
  const glm::vec3 d = point - center;
  // Projecting onto the axes undoes ToWorld only while the axes are unit length and at right
  // angles.
  return {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
}

glm::vec3 OrientedBox::ToWorld(const glm::vec3& local) const {
  return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

std::optional<engine::BoxHit> OrientedBox::Intersect(const engine::Segment& segment) const {
  // The axes are orthonormal, so lengths and distances survive the change of frame.
  const engine::AABB local(-halfExtents, halfExtents);
  auto hit = engine::Intersection::SegmentBox({ToLocal(segment.start), ToLocal(segment.end)}, local);
  if (hit) hit->point = ToWorld(hit->point);
  return hit;
}

std::optional<engine::BoxHit> OrientedBox::Intersect(const engine::Ray& ray) const {
  const engine::AABB local(-halfExtents, halfExtents);
  const glm::vec3 d = ray.direction;
  // The direction is only turned; subtracting the center applies to points alone.
  engine::Ray localRay(ToLocal(ray.origin),
                       {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])});
  auto hit = engine::Intersection::RayBox(localRay, local);
  if (hit) hit->point = ToWorld(hit->point);
  return hit;
}
