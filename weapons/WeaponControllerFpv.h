#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "weapons/WeaponController.h"

// The first-person weapon of the local player: its model's animation state machine gates the shots and
// drives the reload, aiming moves the model and the view, and grenades play their throw.
class WeaponControllerFpv : public WeaponController {
 public:
  static constexpr float RELOAD_REFILL_AT = 0.8f;  // share of the reload time at which the clip goes in
  static constexpr float RUN_FOV_FACTOR = 1.1f;
  static constexpr float FOV_RATE = 24.0f;    // degrees per second
  static constexpr float RETURN_RATE = 3.0f;  // of the hip-fire jolt, per second

  engine::Animator* _animator = nullptr;
  engine::Transform* _animatorTransform = nullptr;
  std::vector<engine::Transform*> _bulletsInMag;
  bool _isShooting = false;
  bool _isAimShooting = false;
  bool _isRunning = false;
  bool _isJumping = false;
  bool _isDrawing = false;
  bool _isMeleeAttacking = false;
  bool _isGrenadeReloading = false;
  bool _hasPlayedAimSound = false;
  float _showScopeTime = 0.0f;
  // While aiming a sniper weapon past its scope time the weapon's meshes are hidden.
  bool meshesInVisible = false;
  bool _meshesHidden = false;

  void InitWeaponController(const WeaponMeta* weapon) override;
  void UpdateWeaponController() override;
  void OnSpawned() override;
  void DoReload() override;

  engine::Routine DoGrenadeThrow();
  engine::Routine DoHideGrenadeTimer();

 private:
  void FireAnimation();
  void MeleeSwing();
  void ShowMeshes(bool shown);
  engine::Routine DoShowMagazineAfter(float seconds);
  void ShowMagazine(bool shown);
  void ShowGrenade(bool shown);
};
