#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

// Where a ray or segment enters an axis-aligned box.
struct BoxHit {
  // Bits of entryAxes: the axes whose pair of planes set the entry parameter.
  static constexpr uint8_t AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4;

  // Distance from the ray's origin (or the segment's start) to `point`, in world units.
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  // The outward normal of the face entered: on an edge or corner the first of x, y, z among entryAxes; zero
  // when the start lies inside the box.
  glm::vec3 normal{0.0f};
  // Every axis whose planes set the entry (several on an edge or corner). Compared exactly, so callers can
  // pick a face on ties by their own order without testing the point against the bounds under rounding.
  uint8_t entryAxes = 0;
  // The start lies inside the box or on its boundary while leaving it: distance 0, point = start,
  // entryAxes 0. A start on a face moving inward counts as entering through that face instead.
  bool startInside = false;
};

}  // namespace engine
