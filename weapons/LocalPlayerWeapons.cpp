/*
 * Connects the player code to the weapons through two hooks and swaps the weapon in hand.
 * RefreshWeapon clears both places a weapon can be, the first-person container and the avatar,
 * before filling the one the current view uses, so a change of view or weapon leaves no second
 * copy behind.
 */
#include "weapons/LocalPlayerWeapons.h"

#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "weapons/WeaponControllerFpv.h"
#include "weapons/WeaponControllerTpv.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"

void LocalPlayerWeapons::Install() {
  LocalPlayerHooks::equipWeapon = [](LocalPlayer& player, int weaponId) { RefreshWeapon(player, weaponId); };
  PlayerProject::weaponPoseInfo = [](int weaponId) -> std::optional<PlayerProject::WeaponPoseInfo> {
    const WeaponMeta* meta = WeaponsManager::Get(weaponId);
    if (meta == nullptr) return std::nullopt;
    return PlayerProject::WeaponPoseInfo{meta->meleeSettings.isMelee, meta->shootSettings.grenade,
                                         meta->category == WeaponCategory::Blank};
  };
}

void LocalPlayerWeapons::RefreshWeapon(LocalPlayer& player, int weaponId) {
  // Aiming is ended first so that it does not carry over to the new weapon.
  InputsManager::SetButtonValue("AimButton", false);
  WeaponsManager::ReleaseWeapons(player._fpvContainer);
  if (player._mainMob != nullptr) player._mainMob->SetEquipedWeapon(0);
  // The old controller belonged to the weapon just removed, so the pointer is dropped before a new
  // one is sought.
  player._controller = nullptr;
  WeaponController* controller = nullptr;
  if (player._aov == AngleOfView::FirstPerson) {
    controller = WeaponsManager::SpawnFpvWeapon(weaponId, player._fpvContainer);
  } else if (player._mainMob != nullptr) {
    player._mainMob->SetEquipedWeapon(weaponId);
    if (engine::Transform* avatar = player._mainMob->avatarTransform())
      controller = avatar->sceneObject()->GetComponentInChildren<WeaponControllerTpv>(true);
  }
  // Stays null when the spawn gives nothing or the avatar has no third-person controller, which is
  // why the next line checks.
  player._controller = controller;
  if (controller != nullptr) controller->RefreshProjectileStatus(WeaponsLoadout::slot().bulletsLeft);
}
