#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"
#include "players/CharacterMotorJumping.h"
#include "players/CharacterMotorMoving.h"

class CharacterColliderComponent;

// Walks, falls and jumps the collider on its own object, once per physics step while enabled. Disabled
// when initialised: the local player enables one motor at a time.
class CharacterMotor : public VEComponent {
 public:
  void InitVEComponent() override;

  // The round resets: no input, no motion.
  void CleanMovement();
  bool IsGrounded() const;
  bool IsJumping() const { return _motorJumping.jumping; }
  void DoPhysicsStep(float stepLength);

  // Horizontal, unit length or zero.
  glm::vec3 inputMoveDirection{0.0f};
  float moveSpeed = 0.0f;
  // Held, not pressed: holding it jumps again at every landing.
  bool inputJump = false;

  CharacterColliderComponent* _character = nullptr;
  CharacterMotorMoving _motorMoving;
  CharacterMotorJumping _motorJumping;

 protected:
  void FixedUpdate() override;
};
