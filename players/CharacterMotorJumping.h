#pragma once

#include <glm/vec3.hpp>

class CharacterMotor;

// The walking motor's jump: a held jump input takes off at every grounded step.
class CharacterMotorJumping {
 public:
  // Take-off speed that peaks 0.7 above the take-off point under the walking gravity.
  static float JumpSpeed();

  void ApplyJumping(const CharacterMotor& motor, glm::vec3& v);

  // From the take-off step until a later step finds the body grounded.
  bool jumping = false;
};
