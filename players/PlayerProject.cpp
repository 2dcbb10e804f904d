/*
 * Drops a player's match links on cleaning and derives the avatar's weapon pose from the equipped
 * weapon's record.
 */
#include "players/PlayerProject.h"

void PlayerProject::CleanVEComponent() {
  PlayerNetwork::CleanVEComponent();
  if (_mainMob != nullptr) _mainMob->SetEquipedWeapon(0);
  _controller = nullptr;
  isKilledByHeadShoot = false;
  lastKilledByPlayerId.reset();
}

void PlayerProject::OnPlayerUpdated() {
  if (_mainMob == nullptr || !_mainMob->avatarActive()) return;
  std::optional<WeaponPoseInfo> record;
  if (weaponPoseInfo) record = weaponPoseInfo(_equipedWeapon);
  // Without a record the player neither aims nor holds an item; a blank ranged record still aims.
  const bool isAiming = record.has_value() && !record->isMelee && !record->isGrenade;
  const int heldItemRight = record.has_value() && !record->isBlank && record->isMelee ? 2 : 0;
  _mainMob->SetWeaponPose(isAiming, heldItemRight);
}
