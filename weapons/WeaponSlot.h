#pragma once

#include <string>

#include "frame/settings/ConfigIntValue.h"

class WeaponMeta;

// One loadout slot: the weapon equipped in it, stored under "EquipedWeapon{index}", and that weapon's
// ammunition. Not copyable, since its setting is filed by address.
class WeaponSlot {
 public:
  WeaponSlot(int index, int defaultWeaponId);

  // Looks the equipped weapon up and fills its ammunition: a full set of clips and a full clip. With no
  // record (an empty slot or an unknown id) meta becomes none and the counters keep their values.
  void ReloadWeaponMeta();

  int clipsLeft = 0;
  int bulletsLeft = 0;  // in the current clip
  const WeaponMeta* meta = nullptr;
  ConfigIntValue equipedWeaponId;
};
