#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"

class CharacterColliderComponent;

// Swims at a fixed speed, sinks slowly and rises while the rise input is held. Disabled when initialised.
class CharacterMotorSwimming : public VEComponent {
 public:
  static constexpr float _gravity = 10.0f;
  static constexpr float _moveSpeed = 4.0f;
  static constexpr float _maxFallSpeed = 3.0f;
  // Per step, not per second.
  static constexpr float _maxAcceleration = 8.0f;
  static constexpr float MAX_RISE_SPEED = 3.0f;

  void InitVEComponent() override;

  void ApplyMoving(glm::vec3& v) const;
  void ApplyGravity(glm::vec3& v, float stepLength) const;
  // time: seconds since start-up, which swings the rise of a swimmer moving forward.
  void ApplyEmersion(glm::vec3& v, float stepLength, double time) const;
  // The water surface over the body, looking at most three cells up; 0 for none or one layer over ground.
  float GetWaterMaxY() const;
  // 0 above the surface, 1 when it is a body height or more above the feet.
  float GetImmersionLevel() const;
  bool IsInWater() const { return GetImmersionLevel() > 0.0f; }
  void DoPhysicsStep(float stepLength);

  glm::vec3 inputMoveDirection{0.0f};
  bool inputEmersion = false;

  CharacterColliderComponent* _character = nullptr;

 protected:
  void FixedUpdate() override;
};
