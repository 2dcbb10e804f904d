/*
 * Turns the walking input into the velocity of the coming step.
 */
#include "players/CharacterMotorMoving.h"

#include <algorithm>

#include "players/CharacterMotor.h"
#include "players/MotorMath.h"

void CharacterMotorMoving::ApplyMoving(const CharacterMotor& motor, glm::vec3& v, float stepLength) const {
  // The target repeats v.y, so steering spends none of its allowance on the vertical speed.
  const glm::vec3 target(motor.inputMoveDirection.x * motor.moveSpeed, v.y,
                         motor.inputMoveDirection.z * motor.moveSpeed);
  const float a = motor.IsGrounded() ? maxGroundAcceleration : maxAirAcceleration;
  v = MotorMath::MoveTowards(v, target, a * stepLength);
  // Applied on the ground too: the collider accepts a ground contact only during a downward move.
  v.y -= gravity * stepLength;
  v.y = std::max(v.y, -maxFallSpeed);
  if (!motor.IsJumping()) v.y = std::min(v.y, 0.0f);
}
