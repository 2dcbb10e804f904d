#include "players/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "players/CharacterColliderComponent.h"
#include "players/MotorMath.h"

void CharacterMotor::InitVEComponent() {
  VEComponent::InitVEComponent();
  _character = _sceneObject->GetComponent<CharacterColliderComponent>();
  SetEnabled(false);
}

void CharacterMotor::CleanMovement() {
  inputMoveDirection = glm::vec3(0.0f);
  inputJump = false;
  if (_character != nullptr) _character->velocity = glm::vec3(0.0f);
}

bool CharacterMotor::IsGrounded() const {
  return _character != nullptr && _character->IsGrounded();
}

void CharacterMotor::DoPhysicsStep(float stepLength) {
  if (_character == nullptr) return;
  glm::vec3 v = _character->velocity;
  _motorMoving.ApplyMoving(*this, v, stepLength);
  _motorJumping.ApplyJumping(*this, v);
  _character->Move(v * stepLength, stepLength);
}

void CharacterMotor::FixedUpdate() {
  DoPhysicsStep(engine::Time::deltaTime());
}

void CharacterMotorMoving::ApplyMoving(const CharacterMotor& motor, glm::vec3& v, float stepLength) const {
  const glm::vec3 target(motor.inputMoveDirection.x * motor.moveSpeed, v.y,
                         motor.inputMoveDirection.z * motor.moveSpeed);
  const float a = motor.IsGrounded() ? maxGroundAcceleration : maxAirAcceleration;
  v = MotorMath::MoveTowards(v, target, a * stepLength);
  v.y -= gravity * stepLength;
  v.y = std::max(v.y, -maxFallSpeed);
  if (!motor.IsJumping()) v.y = std::min(v.y, 0.0f);
}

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
