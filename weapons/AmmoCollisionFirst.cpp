/*
 * Moves a shot in straight pieces, one per step, and tests the whole piece rather than its end
 * point, so what lies between two frames is tested too.
 */
#include "weapons/AmmoCollisionFirst.h"

#include "engine/core/Time.h"
#include "engine/geometry/Segment.h"
#include "players/PlayerBase.h"
#include "world/VEPhysical.h"

void AmmoCollisionFirst::Fire(PlayerProject* owner, const glm::vec3& position, const glm::vec3& direction) {
  AmmoBase::Fire(owner, position, direction);
  // Taken from forward(), so a zero direction flies along the heading the instance already had.
  _velcityVector = forward() * _speed;
}

void AmmoCollisionFirst::OnAmmoUpdate() {
  const float dt = engine::Time::deltaTime();
  _oldPos = position();
  position(_oldPos + _velcityVector * dt);
  // Gravity is applied after the move, so it first bends the path in the following step.
  _velcityVector.y -= _gravity * dt;
  const engine::Segment segment(_oldPos, position());
  PlayerProject* sender = owner();
  const bool hit = VEPhysical::CheckSegementRaycast(
      segment, sender, [this](const Raycast& cell) { OnHitWorldBlock(cell); },
      [this, sender](IShotTarget& target, bool isHead, const glm::vec3& point, const glm::vec3& reverse) {
        if (auto* player = dynamic_cast<PlayerBase*>(&target))
          player->OnReceiveAttack(sender, isHead, damage, point, reverse);
      });
  if (hit && active()) OnAmmoDead(false);
}
