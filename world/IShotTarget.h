#pragma once

#include <glm/vec3.hpp>

#include "engine/geometry/Segment.h"

// A player as the shot query sees it; the players subsystem implements it.
class IShotTarget {
 public:
  virtual ~IShotTarget() = default;

  // 0 none, 1 and 2 the two teams.
  virtual int teamId() const = 0;
  // True while the player's spawn protection lasts.
  virtual bool isBeProtected() const = 0;
  virtual glm::vec3 position() const = 0;
  // True when the segment crosses any of the player's hit boxes.
  virtual bool TestIntersectedWithSegments(const engine::Segment& segment) const = 0;
  // The first hit box the segment crosses gives the point and whether it is the head; false, with the
  // point (0, 0, 0) and the flag false, when none is crossed.
  virtual bool FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPoint,
                                           bool& isHead) const = 0;
};
