#pragma once

#include <glm/vec3.hpp>

class CharacterMotor;

// The walking motor's horizontal steering, gravity and fall limit.
class CharacterMotorMoving {
 public:
  static constexpr float gravity = 20.0f;
  static constexpr float maxFallSpeed = 5.0f;
  static constexpr float maxGroundAcceleration = 20.0f;
  static constexpr float maxAirAcceleration = 5.0f;

  // Steers v toward the wanted horizontal velocity, then applies gravity; upward speed only while jumping.
  void ApplyMoving(const CharacterMotor& motor, glm::vec3& v, float stepLength) const;
};
