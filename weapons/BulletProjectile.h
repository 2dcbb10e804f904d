#pragma once

#include "weapons/AmmoCollisionFirst.h"
#include "weapons/WeaponEnums.h"

// The slow, falling projectile of rocket weapons: 120 units per second for 2 s, a smoke trail, and an
// explosion when it meets anything that hurts every enemy within its range, walls or not.
class BulletProjectile : public AmmoCollisionFirst {
 public:
  static constexpr float SPEED = 120.0f;
  static constexpr float LIFE_TIME = 2.0f;
  static constexpr float GRAVITY = 1.2f;
  static constexpr float MIN_RANGE = 4.0f;
  static constexpr int CLOUDS = 16;

  float range = 0.0f;
  engine::Transform* _shellsContainer = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  void OnAmmoUpdate() override;
  void OnAmmoDead(bool timeOut) override;
  void OnHitWorldBlock(const Raycast& hit) override;
  // Gives the projectile the shell model of the category as its body, hidden until the first step.
  void AttachProjectile(ShellCategory category);

  bool shellsShown() const { return _shellsContainer->sceneObject()->activeSelf(); }
  // The blast: every enemy of the owner in range, hurt by damage x (1 - distance / range).
  void Explode();

 private:
  void ReleaseShells();
};
