#pragma once

#include <optional>

#include "engine/geometry/AABB.h"
#include "engine/geometry/BoxHit.h"
#include "engine/geometry/Ray.h"
#include "engine/geometry/Segment.h"

namespace engine {

// Ray-box and segment-box intersection by clipping against the three pairs of planes.
class Intersection {
 public:
  // The first point at distance >= 0 that lies in the box, or none. A ray starting inside the box (or on
  // its boundary while pointing out) reports its origin with startInside set. A zero-direction ray hits
  // only when its origin is in the box.
  static std::optional<BoxHit> RayBox(const Ray& ray, const AABB& box);
  // As RayBox, limited to the points between start and end; distance runs 0..length.
  static std::optional<BoxHit> SegmentBox(const Segment& segment, const AABB& box);

 private:
  // Clips start + t * delta against the box for t in [0, tLimit]; distance = t * scale.
  static std::optional<BoxHit> Clip(const glm::vec3& start, const glm::vec3& delta, float tLimit, float scale,
                                    const AABB& box);
};

}  // namespace engine
