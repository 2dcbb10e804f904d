#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "frame/VEComponent.h"
#include "network/NetworkMsgActionFireNormal.h"
#include "network/NetworkMsgActionFirePellets.h"
#include "network/NetworkMsgActionFireProjectile.h"
#include "players/IWeaponController.h"
#include "players/PlayerProject.h"
#include "weapons/WeaponMeta.h"

class LocalPlayer;
class WeaponSlot;

// The behaviour of one held weapon, shared by the first- and third-person controllers: the shot itself
// (a bullet from the current loadout slot, sound, casings, flash, kick, spread), the per-frame work of the
// local player's weapon, and the replay of another player's shots on its proxy. The subclasses decide
// when a shot may happen.
class WeaponController : public VEComponent, public IWeaponController {
 public:
  static constexpr float MOVE_SPREAD_SPEED = 3.0f;  // above it, moving widens the crosshair
  static constexpr float MOVE_SPREAD_RATE = 200.0f;
  static constexpr float MIN_AIM_SPREAD = 0.1f;
  static constexpr float HIP_JOLT_DEGREES = 30.0f;
  static constexpr float REPLAY_MIN_DAMAGE = 4.0f;
  static constexpr float REPLAY_MIN_PROJECTILE_DAMAGE = 8.0f;

  bool canDash = false;
  bool canSwitch = false;
  bool isReloading = false;
  const WeaponMeta* meta = nullptr;
  engine::Transform* bulletsSpawn = nullptr;
  std::vector<engine::Transform*> _casingSpawns;
  engine::Transform* _currentProjectile = nullptr;
  float _spreadCalced = 0.0f;
  float _spreadFromMovement = 0.0f;
  float _nextFireTime = 0.0f;
  float _reloadingStartTime = 0.0f;
  float _nextUpdateKillsTime = 0.0f;
  bool _isAiming = false;

  // Releases the muzzle flashes still under the gun point; resets no field.
  void CleanVEComponent() override;
  virtual void InitWeaponController(const WeaponMeta* weapon);
  void UpdateWeaponController() override;
  void LateUpdateWeaponController() override;
  virtual void DoReload();
  // The controller was just handed out to a holder.
  virtual void OnSpawned() {}

  // The local shots.
  void ShootNormalBullets(int pellets);
  void ShootNormalBullet() { ShootNormalBullets(1); }
  void ShootProjectiles();
  void FireEmpty();
  void RefreshProjectileStatus(int bulletsLeft) override;
  bool dashAllowed() const override { return canDash; }
  bool switchAllowed() const override { return canSwitch; }
  bool reloading() const override { return isReloading; }

  // Replays of another player's actions, with its proxy as owner.
  void ShootNormalBullet(PlayerProject* owner, const NetworkMsgActionFireNormal& action);
  void ShootPellets(PlayerProject* owner, const NetworkMsgActionFirePellets& action);
  void ShootProjectile(PlayerProject* owner, const NetworkMsgActionFireProjectile& action);
  void PlayEmptySound();
  void PlaySwayArmSound();
  void PlayReloadSound();
  // A cosmetic shot without owner from the gun point (the lobby's weapon showcase).
  void SimpleShootNormalBullet();

  engine::Routine DoCasingDelay();
  engine::Routine DoMuzzleFlash();
  engine::Routine DoKickBack();

  // The local player when there is one of that kind, else none.
  static LocalPlayer* localPlayer();
  // The current loadout slot.
  static WeaponSlot& slot();
  glm::vec3 gunPoint() const;
  bool isDynamicCrosshair() const;

 protected:
  static float now();
  // Starts a routine when the controller is live; a put-away controller starts none.
  void RunRoutine(engine::Routine routine);
  // Enables or disables the loaded projectile's renderers, when there is a model.
  void ShowProjectile(bool shown);
  // A routine that shows the loaded projectile after `seconds`, unless the controller is put away first.
  engine::Routine DoShowProjectileAfter(float seconds);
  engine::Routine DoSpawnCasingsAfter(float seconds);
};
