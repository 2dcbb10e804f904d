#pragma once

// The weapon controller of the weapon in hand as the player chain holds it; the weapons library
// implements it.
class IWeaponController {
 public:
  virtual ~IWeaponController() = default;
};
