/*
 * Finds where a ray or segment enters a box by intersecting the ranges of t between each pair of
 * planes. Both public methods hand Clip a start and a step: a ray's unit direction makes t a
 * distance, while a segment's whole delta makes t a fraction, scaled by its length.
 */
#include "engine/geometry/Intersection.h"

#include <limits>

namespace engine {

std::optional<BoxHit> Intersection::RayBox(const Ray& ray, const AABB& box) {
  return Clip(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), 1.0f, box);
}

std::optional<BoxHit> Intersection::SegmentBox(const Segment& segment, const AABB& box) {
  return Clip(segment.start, segment.delta(), 1.0f, segment.length(), box);
}

std::optional<BoxHit> Intersection::Clip(const glm::vec3& start, const glm::vec3& delta, float tLimit,
                                         float scale, const AABB& box) {
  if (box.IsEmpty()) return std::nullopt;
  constexpr float INF = std::numeric_limits<float>::infinity();
  float tEnter[3];
  float t0 = -INF;
  float t1 = INF;
  for (int a = 0; a < 3; ++a) {
    const float d = delta[a];
    if (d == 0.0f) {
      // Parallel to this pair of planes: either always between them or never.
      if (start[a] < box.min[a] || start[a] > box.max[a]) return std::nullopt;
      tEnter[a] = -INF;
      continue;
    }
    const float inv = 1.0f / d;
    float tn = (box.min[a] - start[a]) * inv;
    float tf = (box.max[a] - start[a]) * inv;
    // Moving towards negative coordinates meets the max plane first.
    if (tn > tf) std::swap(tn, tf);
    tEnter[a] = tn;
    if (tn > t0) t0 = tn;
    if (tf < t1) t1 = tf;
  }
  // Ranges 2..5 and 3..4 enter at 3; ranges 2..3 and 4..5 give entry 4 after exit 3, a miss.
  if (t0 > t1 || t1 < 0.0f || t0 > tLimit) return std::nullopt;

  BoxHit hit;
  // A zero delta inside the box also lands here, with t0 still minus infinity.
  if (t0 < 0.0f) {
    hit.startInside = true;
    hit.point = start;
    return hit;
  }
  hit.distance = t0 * scale;
  hit.point = start + delta * t0;
  for (int a = 0; a < 3; ++a) {
    if (tEnter[a] != t0) continue;
    hit.entryAxes |= static_cast<uint8_t>(1u << a);
    // The exact plane, so the point lies on the face despite rounding of start + delta * t0.
    hit.point[a] = delta[a] > 0.0f ? box.min[a] : box.max[a];
    if (hit.normal == glm::vec3(0.0f)) hit.normal[a] = delta[a] > 0.0f ? -1.0f : 1.0f;
  }
  return hit;
}

}  // namespace engine
