#pragma once

#include <glm/vec3.hpp>

#include "weapons/AmmoBase.h"
#include "world/Raycast.h"

// Ammunition that tests the piece of path it covered each frame against the blocks and the players it
// may hurt, and dies on the first thing it meets.
class AmmoCollisionFirst : public AmmoBase {
 public:
  float damage = 0.0f;
  float _speed = 0.0f;
  glm::vec3 _oldPos{0.0f};
  glm::vec3 _velcityVector{0.0f};

  void Fire(PlayerProject* owner, const glm::vec3& position, const glm::vec3& direction) override;
  // One step: move, fall, and test the segment covered; a hit calls the reaction and then OnAmmoDead.
  void OnAmmoUpdate() override;
  virtual void OnHitWorldBlock(const Raycast& hit) = 0;
};
