#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"
#include "world/CharacterCollider.h"

// The local player's capsule, standing on the feet of the object that carries it. A move asks for a
// displacement, lets the shown map push the capsule out of solid blocks, keeps the ground it landed on and
// the velocity really achieved.
class CharacterColliderComponent : public VEComponent, public CharacterCollider {
 public:
  void InitVEComponent() override;

  glm::vec3 position() const override { return _transform->position(); }
  void position(const glm::vec3& p) override { _transform->SetPosition(p); }

  // Moves by delta, resolves the contacts, and sets velocity = the displacement made / stepLength.
  void Move(const glm::vec3& delta, float stepLength);
  // Keeps the most upward-facing contact of a downward move as the ground.
  void OnBlockContact(const glm::vec3& point, const glm::vec3& normal) override;
  bool IsGrounded() const { return _groundNormal.y > 0.0f; }

  glm::vec3 velocity{0.0f};
  // While a move runs the requested displacement; afterwards the one made (its rise limited to the asked).
  glm::vec3 _movedDelta{0.0f};
  glm::vec3 _groundPoint{0.0f};
  // Zero when the last move found no ground.
  glm::vec3 _groundNormal{0.0f};
};
