#include "players/CharacterMotorJumping.h"

#include <cmath>

#include "players/CharacterMotor.h"
#include "players/CharacterMotorMoving.h"

float CharacterMotorJumping::JumpSpeed() {
  return std::sqrt(CharacterMotorMoving::gravity * 1.4f);
}

void CharacterMotorJumping::ApplyJumping(const CharacterMotor& motor, glm::vec3& v) {
  // Grounded here is the ground of the previous move: this step's move comes after.
  if (!motor.IsGrounded()) return;
  jumping = false;
  if (motor.inputJump) {
    jumping = true;
    v.y = JumpSpeed();
  }
}
