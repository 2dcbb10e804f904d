/*
 * Runs a held third-person weapon by the clock: each update works out the reload state from a
 * start time, then fires, swings or starts a reload from the buttons, and last turns the model
 * back towards rest. Ammunition lives in the slot, while the reload's progress goes to the shared
 * crosshair state. InitWeaponController has to resolve the spawn points first; without a record
 * the update stops after the base step.
 */
#include "weapons/WeaponControllerTpv.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "weapons/LocalPlayerFire.h"
#include "weapons/WeaponControllerShared.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponsHooks.h"

using namespace weapon_controller;

void WeaponControllerTpv::InitWeaponController(const WeaponMeta* weapon) {
  WeaponController::InitWeaponController(weapon);
  // A start far in the past keeps the reload test in the update false until a real reload begins.
  _reloadingStartTime = -1e9f;
  if (meta == nullptr) return;
  bulletsSpawn = FindPath(_transform, meta->gunPointSettings.tpvGunPointPath);
  if (bulletsSpawn == nullptr) bulletsSpawn = CreateChild("Bullets");
  if (!meta->reloadSettings.tpvCasingPointsPath.empty())
    _casingSpawns = FindPaths(_transform, meta->reloadSettings.tpvCasingPointsPath);
  if ((meta->shootSettings.projectileWeapon || meta->shootSettings.grenade) &&
      !meta->shootSettings.tpvCurrentProjectilePath.empty())
    _currentProjectile = FindPath(_transform, meta->shootSettings.tpvCurrentProjectilePath);
}

void WeaponControllerTpv::OnSpawned() {
  // No reload of an earlier holder carries over to this one.
  _reloadingStartTime = -1e9f;
  isReloading = false;
}

void WeaponControllerTpv::UpdateWeaponController() {
  WeaponController::UpdateWeaponController();
  if (meta == nullptr) return;
  const float t = now();
  WeaponSlot& s = slot();
  const ShootSettings& shoot = meta->shootSettings;
  const bool knife = meta->meleeSettings.isMelee;
  _isAiming = false;
  const float animationTime = meta->reloadSettings.animationTime;
  // With a start of 10 and a time of 2 the reload lasts until 12 and the refill comes from 11.6.
  // Later frames leave the slot alone, because no shot fires during a reload and the magazine
  // stays full.
  isReloading = t <= _reloadingStartTime + animationTime;
  if (isReloading) {
    const float p = ReloadProgress(t, _reloadingStartTime, animationTime);
    CompleteReload(s, *meta, p, RELOAD_REFILL_AT);
    WeaponCrosshair::category = CrosshairCategory::Reloading;
    WeaponCrosshair::reloadingProgress = p;
  } else {
    WeaponCrosshair::category = meta->accuracySettings.category;
  }
  auto swing = [&]() {
    WeaponsHooks::Play3DSound(meta->soundSettings.fireSound, gunPoint(), 1.0f);
    if (LocalPlayer* player = localPlayer()) LocalPlayerFire::OnMeleeAttack(*player);
  };
  if (!shoot.automaticFire && InputsManager::GetButtonDown("AttackButton") && !isReloading &&
      t >= _nextFireTime) {
    // Set before the kind of shot is chosen, so a click on an empty magazine waits out the fire
    // interval too.
    _nextFireTime = NextFireTime(t, shoot.fireRate);
    if (!knife && s.bulletsLeft <= 0)
      FireEmpty();
    else if (shoot.useShotgunSpread)
      ShootNormalBullets(shoot.pellets);
    else if (shoot.projectileWeapon)
      ShootProjectiles();
    else if (!shoot.grenade && !knife)
      ShootNormalBullets(1);
    else if (knife)
      swing();
  }
  if (shoot.automaticFire && InputsManager::GetButtonStatus("AttackButton") && !isReloading &&
      t >= _nextFireTime) {
    _nextFireTime = NextFireTime(t, shoot.fireRate);
    if (!knife) {
      if (s.bulletsLeft <= 0)
        FireEmpty();
      else
        ShootNormalBullets(1);
    } else {
      swing();
    }
  }
  if (InputsManager::GetButtonDown("ReloadButton") && !isReloading && CanStartReload(s, *meta)) DoReload();
  canDash = canSwitch = !isReloading;
  const float dt = engine::Time::deltaTime();
  // Closes a share of the remaining angle, 0.05 in a frame of 1/60 s; the clamp stops a frame
  // longer than 1/3 s from overshooting.
  localRotation(glm::slerp(localRotation(), glm::quat(1, 0, 0, 0), std::clamp(dt * RETURN_RATE, 0.0f, 1.0f)));
}
