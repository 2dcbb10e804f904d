#pragma once

#include "weapons/WeaponController.h"

// The third-person weapon on an avatar's hand: for the local player's own avatar in the views from
// outside it fires and reloads by time, without model states; on a proxy it only replays.
class WeaponControllerTpv : public WeaponController {
 public:
  static constexpr float RELOAD_REFILL_AT = 0.8f;
  static constexpr float RETURN_RATE = 3.0f;

  void InitWeaponController(const WeaponMeta* weapon) override;
  void UpdateWeaponController() override;
  void OnSpawned() override;
};
