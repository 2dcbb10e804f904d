/*
 * Turns a trigger pull or a melee swing of the local player into network actions and local
 * effects. The shooting methods share one path: read the crosshair spread, swing the avatar's arm,
 * build the rays, queue the action, then take ammunition from its pool and fire it along those
 * same rays. Melee skips the pool and tests a short segment at once. Damage and range come from
 * the current weapon's settings, with fixed defaults when there is no controller or meta.
 */
#include "weapons/LocalPlayerFire.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/geometry/Ray.h"
#include "engine/render/Camera.h"
#include "frame/ObjectsPool.h"
#include "network/NetworkMsgAction.h"
#include "players/LocalPlayer.h"
#include "players/PlayerBase.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponsHooks.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapPhysical.h"
#include "world/MapsManager.h"
#include "world/VEPhysical.h"

namespace {

// Null when the player has no controller or one of another type, so callers must check it.
WeaponController* ControllerOf(LocalPlayer& player) {
  return dynamic_cast<WeaponController*>(player._controller);
}

// A ray through the crosshair moved by up to `spread` each way as viewport fractions: of the height
// upward, of the width sideways (so on a wide screen the sideways scatter is wider by the aspect).
engine::Ray ShotRay(LocalPlayer& player, float spread) {
  const float a = engine::Random::Range(-spread, spread);
  const float b = engine::Random::Range(-spread, spread);
  engine::Ray ray;
  // Without a camera the ray keeps the values it was constructed with.
  if (player._mc != nullptr) {
    // The casts avoid integer division, and the floor of 1 avoids dividing by a zero screen
    // height.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    // The middle of the viewport is (0.5, 0.5), so a spread of 0.01 puts each coordinate between
    // 0.49 and 0.51.
    ray = player._mc->ViewportPointToRay(glm::vec3(0.5f + a, 0.5f + b, 0.0f), aspect);
  }
  // Outside first person the shot leaves from the weapon's spawn point, if it has one, but keeps
  // the direction of the camera ray.
  if (player._aov != AngleOfView::FirstPerson) {
    if (WeaponController* c = ControllerOf(player); c != nullptr && c->bulletsSpawn != nullptr)
      ray.origin = c->bulletsSpawn->position();
    // The front view looks back at the player, so the camera's direction is reversed to shoot the
    // way the player faces.
    if (player._aov == AngleOfView::FromFront) ray.direction = -ray.direction;
  }
  return ray;
}

void SwingAvatarArm(LocalPlayer& player) {
  // In first person the avatar is left alone.
  if (player._aov != AngleOfView::FirstPerson && player._mainMob != nullptr)
    player._mainMob->SetInputingAttacking(true);
}

NetworkMsgActionFireNormal ActionOf(const engine::Ray& ray) {
  return {ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z};
}

float DamageOf(LocalPlayer& player, float fallback) {
  WeaponController* c = ControllerOf(player);
  return c != nullptr && c->meta != nullptr ? c->meta->shootSettings.damage : fallback;
}

void FireBullet(LocalPlayer& player, const engine::Ray& ray, float damage) {
  BulletSimple* bullet = ObjectsPool<BulletSimple>::instance().Get();
  // When the pool gives nothing the shot has no local bullet, although its action is already
  // queued.
  if (bullet == nullptr) return;
  bullet->damage = damage;
  bullet->Fire(&player, ray.origin, ray.direction);
}

}  // namespace

void LocalPlayerFire::OnFireNormalBullets(LocalPlayer& player) {
  const float spread = WeaponCrosshair::ShotSpread();
  SwingAvatarArm(player);
  const engine::Ray ray = ShotRay(player, spread);
  player.RegisterNetworkMsgAction({0.0f, ActionOf(ray)});
  FireBullet(player, ray, DamageOf(player, DEFAULT_DAMAGE));
}

void LocalPlayerFire::OnFirePellets(LocalPlayer& player, int pellets) {
  const float spread = WeaponCrosshair::ShotSpread();
  SwingAvatarArm(player);
  NetworkMsgActionFirePellets action;
  // The rays are random, so they are kept: the bullets must fly along the ones written into the
  // action, not along newly drawn ones.
  std::vector<engine::Ray> rays;
  for (int i = 0; i < pellets; ++i) {
    rays.push_back(ShotRay(player, spread));
    action.pellets.push_back(ActionOf(rays.back()));
  }
  // With zero or negative pellets nothing is queued and nothing is fired.
  if (!action.pellets.empty()) player.RegisterNetworkMsgAction({0.0f, action});
  const float damage = DamageOf(player, DEFAULT_DAMAGE);
  // Each pellet carries the full damage, not a share: 8 pellets at the default of 4 can deal 32.
  for (const engine::Ray& ray : rays) FireBullet(player, ray, damage);
}

void LocalPlayerFire::OnFireProjectile(LocalPlayer& player, ShellCategory category) {
  const float spread = WeaponCrosshair::ShotSpread();
  SwingAvatarArm(player);
  const engine::Ray ray = ShotRay(player, spread);
  player.RegisterNetworkMsgAction(
      {0.0f,
       NetworkMsgActionFireProjectile{static_cast<int32_t>(category), ray.origin.x, ray.origin.y,
                                      ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z}});
  BulletProjectile* projectile = ObjectsPool<BulletProjectile>::instance().Get();
  if (projectile == nullptr) return;
  WeaponController* c = ControllerOf(player);
  const bool known = c != nullptr && c->meta != nullptr;
  projectile->damage = known ? c->meta->shootSettings.damage : DEFAULT_PROJECTILE_DAMAGE;
  projectile->range = known ? c->meta->shootSettings.damageRange : DEFAULT_RANGE;
  // Pooled instances keep the values of their last use, so damage, range and body are all set
  // before the flight starts.
  projectile->AttachProjectile(category);
  projectile->Fire(&player, ray.origin, ray.direction);
}

void LocalPlayerFire::OnMeleeAttack(LocalPlayer& player) {
  // Queued before any test, so a swing that hits nothing, or is made with a Blank weapon, is still
  // reported.
  player.RegisterNetworkMsgAction({0.0f, NetworkMsgActionSway{}});
  SwingAvatarArm(player);
  // Melee aims along the pitch transform rather than the crosshair, so spread plays no part; the
  // player's own transform stands in when there is no pitch.
  engine::Transform* pitch = player.rotationPitch != nullptr ? player.rotationPitch : player.transform();
  const engine::Ray ray(pitch->position(), pitch->forward());
  const engine::Segment reach(ray.origin, ray.origin + ray.direction * MELEE_REACH);
  WeaponController* c = ControllerOf(player);
  // Blank weapons and a missing controller or meta end here, after the swing but before any hit.
  if (c == nullptr || c->meta == nullptr || c->meta->category == WeaponCategory::Blank) return;
  const float damage = c->meta->shootSettings.damage;
  VEPhysical::CheckSegementRaycast(
      reach, &player,
      [&](const Raycast&) {
        const MapData* map = MapsManager::activated;
        if (map == nullptr) return;
        // The block is looked up again along the same ray and reach because both the cell and the
        // face normal are needed for the dust and the action.
        const std::optional<Vector3i> cell = MapPhysical::CheckBlockRaycastDirectly(*map, ray, MELEE_REACH);
        if (!cell) return;
        const DataBlock data = map->GetBlock(cell->x, cell->y, cell->z);
        // A cell whose block id is not registered gives neither dust nor an action.
        if (BlocksManager::GetBlock(data.blockId) == nullptr) return;
        const std::optional<glm::vec3> normal = MapPhysical::GetRaycastHitNormal(*map, ray, *cell);
        if (!normal) return;
        // The dust hook is optional; the hit is queued with or without it.
        if (WeaponsHooks::spawnBlockDust)
          WeaponsHooks::spawnBlockDust(*cell, *normal, data.blockId, data.category());
        player.RegisterNetworkMsgAction(
            {0.0f, NetworkMsgActionSwayHitWorld{cell->x, cell->y, cell->z, normal->x, normal->y, normal->z,
                                                data.blockId, data.category()}});
      },
      [&](IShotTarget& target, bool isHead, const glm::vec3& point, const glm::vec3& direction) {
        if (auto* victim = dynamic_cast<PlayerBase*>(&target))
          victim->OnReceiveAttack(&player, isHead, damage, point, direction);
      });
}
