/*
 * Runs a walking step as a chain: the velocity the collider kept from its last move is steered and
 * pulled down, perhaps turned into a jump, then handed back to the collider as a displacement.
 */
#include "players/CharacterMotor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "players/CharacterColliderComponent.h"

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
  // Has to follow ApplyMoving, whose clamp to 0 would cancel the take-off speed while jumping is
  // still false.
  _motorJumping.ApplyJumping(*this, v);
  _character->Move(v * stepLength, stepLength);
}

void CharacterMotor::FixedUpdate() {
  DoPhysicsStep(engine::Time::deltaTime());
}
