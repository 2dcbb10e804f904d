#pragma once

#include <memory>
#include <vector>

#include "ui/panels/PanelWithPreview.h"
#include "weapons/WeaponSlot.h"

class WeaponMeta;
class PanelWeaponsTab;
class PanelWeaponsTabEquiped;

// The loadout screen over the loadout store (WeaponsLoadout: six slots and the current one): the avatar
// holding the highlighted weapon, an "Equipped" page of the six slots and a page per weapon category
// whose bar buys, equips or unequips. The rules below look at all six slots; a slot whose id has no
// weapon record (0, or an id the catalogue does not know) counts as empty.
class PanelWeapons : public PanelWithPreview {
 public:
  static constexpr int TAB_COUNT = 5;

  // The store's slots and current slot.
  static const std::vector<std::unique_ptr<WeaponSlot>>& slots();
  static WeaponSlot& slot();
  // Slot 0 current, then every slot looks its weapon up and is refilled.
  static void ReloadAllWeapons();

  // The weapon record a slot holds, or null (empty or unknown id).
  static const WeaponMeta* SlotWeapon(const WeaponSlot& s);
  static bool isWeaponEquiped(const WeaponMeta* meta);
  // Some slot is empty.
  static bool CanEquipWeapon(const WeaponMeta* meta);
  // Some slot holds another weapon, so the loadout keeps one.
  static bool CanUnequipWeapon(const WeaponMeta* meta);
  // The lowest empty slot takes the weapon; nothing when none is empty, the weapon is already in a slot
  // or it is not owned.
  static void EquipWeapon(const WeaponMeta* meta);
  // Every slot holding the weapon becomes empty.
  static void UnequipWeapon(const WeaponMeta* meta);

  // The preview avatar of the screen that holds `from` takes the weapon (none for null); a projectile
  // weapon shows its loaded projectile.
  static void ShowWeaponInHand(engine::Transform* from, const WeaponMeta* meta);

  void DoInitPanel() override;
  void DoBeforeShown() override;

  PanelWeaponsTabEquiped* equipedPage() const { return _equipedPage; }
  PanelWeaponsTab* categoryPage(int tab) const { return _categoryPages.at(size_t(tab - 1)); }

 private:
  PanelWeaponsTabEquiped* _equipedPage = nullptr;
  std::vector<PanelWeaponsTab*> _categoryPages;
};
