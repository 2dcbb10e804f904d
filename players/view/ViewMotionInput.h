#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frame/input/InputsManager.h"

// What the view motion components share: the input names they read, finite axis reads and clamped
// interpolation factors.
namespace ViewMotionInput {
inline constexpr const char* ROTATE_X = "RotateX";
inline constexpr const char* ROTATE_Y = "RotateY";
inline constexpr const char* HORIZONTAL = "Horizontal";
inline constexpr const char* ATTACK_BUTTON = "AttackButton";
inline constexpr const char* AIM_BUTTON = "AimButton";

// A non-finite value reads as no input.
inline float Axis(const char* name) {
  const float value = InputsManager::GetAxisValue(name);
  return std::isfinite(value) ? value : 0.f;
}

// dt x rate as an interpolation factor in 0..1 (0 for a zero or negative frame time).
inline float Factor(float dt, float rate) {
  const float t = dt * rate;
  return std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
}

inline glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, t));
}
}  // namespace ViewMotionInput
