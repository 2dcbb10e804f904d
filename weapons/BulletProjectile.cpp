/*
 * Flies a shell model along a falling path and turns a hit into a blast. AttachProjectile gives a
 * pooled instance its body before Fire, each step aims that body and leaves smoke, and OnAmmoDead
 * explodes only after a hit, then returns the instance to its pool. The shells are borrowed from
 * CasingsManager and go back when the instance is cleaned or given another body.
 */
#include "weapons/BulletProjectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "frame/ObjectsPool.h"
#include "players/PlayersManager.h"
#include "weapons/CasingsManager.h"
#include "weapons/WeaponsHooks.h"

void BulletProjectile::InitVEComponent() {
  AmmoCollisionFirst::InitVEComponent();
  _shellsContainer = CreateChild("Shells");
  _lifeTime = LIFE_TIME;
  _gravity = GRAVITY;
  _speed = SPEED;
}

void BulletProjectile::CleanVEComponent() {
  AmmoCollisionFirst::CleanVEComponent();
  ReleaseShells();
}

void BulletProjectile::ReleaseShells() {
  if (_shellsContainer == nullptr) return;
  // Counted downwards because ReleaseShell moves the child to another parent, which shifts the
  // indices of those after it.
  for (int i = _shellsContainer->childCount() - 1; i >= 0; --i)
    CasingsManager::ReleaseShell(_shellsContainer->GetChild(i));
}

void BulletProjectile::AttachProjectile(ShellCategory category) {
  ReleaseShells();
  if (engine::Transform* shell = CasingsManager::SpawnShell(category))
    TransformEx::NormalizeToParent(shell, _shellsContainer);
  _shellsContainer->sceneObject()->SetActive(false);
}

void BulletProjectile::OnAmmoUpdate() {
  AmmoCollisionFirst::OnAmmoUpdate();
  // The base step may have hit something and released this instance, which must then not be shown
  // or leave smoke.
  if (!active()) return;
  if (!shellsShown()) _shellsContainer->sceneObject()->SetActive(true);
  const glm::vec3 at = position();
  const glm::vec3 moved = at - _oldPos;
  if (glm::length(moved) > 0.0f) _shellsContainer->SetForward(glm::normalize(moved));
  // A second puff halfway closes the gaps in the trail: at 120 units per second and 60 frames the
  // step is 2 units, so puffs lie 1 apart.
  WeaponsHooks::SpawnParticle(WeaponsHooks::Particle::LargeSmoke, (_oldPos + at) * 0.5f, glm::vec3(0.0f));
  WeaponsHooks::SpawnParticle(WeaponsHooks::Particle::LargeSmoke, at, glm::vec3(0.0f));
  WeaponsHooks::SpawnParticle(WeaponsHooks::Particle::DripLava, at, glm::vec3(0.0f));
}

void BulletProjectile::OnHitWorldBlock(const Raycast& hit) {
  WeaponsHooks::Play3DSound("explosion-" + std::to_string(engine::Random::Range(1, 5)), hit.position, 1.0f);
  WeaponsHooks::SpawnParticle(WeaponsHooks::Particle::HugeExplosion, hit.position, hit.normal);
  for (int i = 0; i < CLOUDS; ++i) {
    glm::vec3 at = hit.position;
    for (int axis = 0; axis < 3; ++axis) {
      const float n = hit.normal[axis];
      // Clouds scatter both ways along the surface but only outwards from it: for a normal of (0,
      // 1, 0), x and z move by up to 2 either way and y by 0 to 2 upwards.
      if (n == 0.0f)
        at[axis] += engine::Random::Range(-2.0f, 2.0f);
      else if (n > 0.0f)
        at[axis] += engine::Random::Range(0.0f, 2.0f);
      else
        at[axis] -= engine::Random::Range(0.0f, 2.0f);
    }
    WeaponsHooks::SpawnParticle(WeaponsHooks::Particle::Cloud, at, hit.normal * 0.1f);
  }
}

void BulletProjectile::Explode() {
  PlayerProject* shooter = owner();
  if (shooter == nullptr) return;
  // The floor also keeps the division by range below from meeting zero.
  if (range < MIN_RANGE) range = MIN_RANGE;
  const glm::vec3 centre = position();
  const float reach2 = range * range;
  const int team = shooter->teamId();
  const std::vector<PlayerProject*> victims = PlayersManager::GetPlayersWhere([&](const PlayerProject& p) {
    const glm::vec3 d = p.position() - centre;
    return p.teamId() != team && !p.isBeProtected() && glm::dot(d, d) <= reach2;
  });
  for (PlayerProject* victim : victims) {
    const glm::vec3 at = victim->position();
    const float distance = glm::length(at - centre);
    // Falls off linearly: with damage 8 and range 4, a victim 1 unit away takes 6 and one at the
    // very edge takes 0.
    victim->OnReceiveAttack(shooter, false, damage * (1.0f - distance / range), at + glm::vec3(0, 1, 0),
                            at - centre);
  }
}

void BulletProjectile::OnAmmoDead(bool timeOut) {
  // Explode reads the owner and the position, so it has to come before the release.
  if (!timeOut) Explode();
  ObjectsPool<BulletProjectile>::instance().Release(this);
}
