/*
 * Ties a slot's stored weapon id to its catalogue record: a reload looks the id up and copies the
 * record's ammunition amounts.
 */
#include "weapons/WeaponSlot.h"

#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

WeaponSlot::WeaponSlot(int index, int defaultWeaponId)
    : equipedWeaponId("EquipedWeapon" + std::to_string(index), defaultWeaponId) {}

void WeaponSlot::ReloadWeaponMeta() {
  meta = WeaponsManager::Get(equipedWeaponId.Value());
  if (!meta) return;
  clipsLeft = meta->shootSettings.maxClipsNum;
  bulletsLeft = meta->shootSettings.bulletsPerClip;
}
