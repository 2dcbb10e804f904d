#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"

class CharacterColliderComponent;

// Climbs ladders without gravity: with any input the look pitch chooses up or down and the horizontal
// motion is halved; without input the body hangs still. Disabled when initialised.
class CharacterMotorLaddering : public VEComponent {
 public:
  static constexpr float CLIMB_SPEED = 1.3f;
  static constexpr float ACCELERATION = 5.0f;

  void InitVEComponent() override;

  // A ladder in the cells of the feet's column, from the feet's cell to the cell at the top of the body.
  bool IsOnLadder() const;
  void DoPhysicsStep(float stepLength);

  // The look pitch in degrees, in (-180, 180]; negative while looking up.
  float onLadderFaceDir = 0.0f;
  glm::vec3 inputMoveDirection{0.0f};
  float moveSpeed = 0.0f;

  CharacterColliderComponent* _character = nullptr;

 protected:
  void FixedUpdate() override;
};
