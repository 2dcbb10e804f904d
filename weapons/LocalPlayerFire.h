#pragma once

#include "weapons/WeaponEnums.h"

class LocalPlayer;

// The local player's shots as its weapon controller asks for them: rays through the crosshair widened by
// its spread, the fire action queued first, then the pooled ammunition fired with the player as owner;
// and the melee swing with its hit test and actions.
class LocalPlayerFire {
 public:
  static constexpr float MELEE_REACH = 3.5f;
  static constexpr float DEFAULT_DAMAGE = 4.0f;
  static constexpr float DEFAULT_PROJECTILE_DAMAGE = 8.0f;
  static constexpr float DEFAULT_RANGE = 4.0f;

  static void OnFireNormalBullets(LocalPlayer& player);
  static void OnFirePellets(LocalPlayer& player, int pellets);
  static void OnFireProjectile(LocalPlayer& player, ShellCategory category);
  static void OnMeleeAttack(LocalPlayer& player);
};
