#pragma once

// The weapon controller of the weapon in hand as the player chain holds it; the weapons library
// implements it. The local player runs the two per-frame steps while it is alive and reads the three
// flags every frame.
class IWeaponController {
 public:
  virtual ~IWeaponController() = default;
  virtual void UpdateWeaponController() {}
  virtual void LateUpdateWeaponController() {}
  // Shows the loaded projectile on the weapon exactly when bullets are left.
  virtual void RefreshProjectileStatus(int /*bulletsLeft*/) {}
  virtual bool dashAllowed() const { return true; }
  virtual bool switchAllowed() const { return true; }
  virtual bool reloading() const { return false; }
};
