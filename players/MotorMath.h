#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// Vector steps shared by the motors.
class MotorMath {
 public:
  // current moved straight toward target by at most maxStep; target itself when within reach.
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return target;
    return current + d / length * maxStep;
  }
  // +1 for zero and positive values, -1 for negative ones.
  static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};
