/*
 * Holds the loadout rules as static functions over the shared slot store and builds the tabbed
 * screen that uses them. Pages and the weapon bar ask these functions whether a weapon is equipped
 * or may change, then call EquipWeapon or UnequipWeapon, which write the ids straight into the
 * slots. Nothing here redraws the cells after such a write.
 */
#include "ui/match/PanelWeapons.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/PanelWeaponsTab.h"
#include "ui/match/PanelWeaponsTabEquiped.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPreview.h"
#include "weapons/MobPlayer.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"

const std::vector<std::unique_ptr<WeaponSlot>>& PanelWeapons::slots() {
  return WeaponsLoadout::slots();
}

WeaponSlot& PanelWeapons::slot() {
  return WeaponsLoadout::slot();
}

void PanelWeapons::ReloadAllWeapons() {
  WeaponsLoadout::ReloadAll();
}

const WeaponMeta* PanelWeapons::SlotWeapon(const WeaponSlot& s) {
  const int id = s.equipedWeaponId.Value();
  return id > 0 ? WeaponsManager::Get(id) : nullptr;
}

bool PanelWeapons::isWeaponEquiped(const WeaponMeta* meta) {
  if (!meta) return false;
  for (const auto& s : slots())
    if (s->equipedWeaponId.Value() == meta->id) return true;
  return false;
}

// The weapon plays no part in the answer; EquipWeapon itself rejects one that is already in a
// slot.
bool PanelWeapons::CanEquipWeapon(const WeaponMeta*) {
  for (const auto& s : slots())
    if (!SlotWeapon(*s)) return true;
  return false;
}

bool PanelWeapons::CanUnequipWeapon(const WeaponMeta* meta) {
  for (const auto& s : slots()) {
    const WeaponMeta* held = SlotWeapon(*s);
    // With slots holding 5, 5 and 0, weapon 5 cannot be unequipped, because UnequipWeapon would
    // clear both copies and leave nothing. With 5 and 7 it can. For null, any held weapon is
    // enough.
    if (held && (!meta || held->id != meta->id)) return true;
  }
  return false;
}

void PanelWeapons::EquipWeapon(const WeaponMeta* meta) {
  // The bar's action can run some time after it was built, so the conditions are tested again
  // here.
  if (!meta || isWeaponEquiped(meta) || !meta->IsAvailable()) return;
  for (const auto& s : slots())
    if (!SlotWeapon(*s)) {
      // A slot with an unknown id counts as empty too, and its id is overwritten. Returning after
      // the first hit keeps the weapon from filling every empty slot.
      s->equipedWeaponId.Value(meta->id);
      return;
    }
}

void PanelWeapons::UnequipWeapon(const WeaponMeta* meta) {
  // CanUnequipWeapon is not consulted here, so a caller that must keep one weapon in the loadout
  // has to ask it first.
  if (!meta) return;
  for (const auto& s : slots())
    if (s->equipedWeaponId.Value() == meta->id) s->equipedWeaponId.Value(0);
}

void PanelWeapons::ShowWeaponInHand(engine::Transform* from, const WeaponMeta* meta) {
  PanelWithPreview* screen = nullptr;
  // Stops at the nearest ancestor with a preview; without one, or without its avatar, the call
  // does nothing.
  for (engine::Transform* at = from; at && !screen; at = at->parent())
    screen = at->sceneObject()->GetComponent<PanelWithPreview>();
  if (!screen || !screen->preview || !screen->preview->player) return;
  MobPlayer* avatar = screen->preview->player;
  avatar->SetEquipedWeapon(meta ? meta->id : 0);
  if (meta && meta->shootSettings.projectileWeapon)
    if (auto* controller = avatar->sceneObject()->GetComponentInChildren<WeaponController>(true))
      controller->RefreshProjectileStatus(1);
}

void PanelWeapons::DoInitPanel() {
  PanelWithPreview::DoInitPanel();
  slots();
  WeaponsLoadout::currentSlot(0);
  SetHeaderPanel("Weapons", nullptr);
  // The equipped page takes tab 0 and the categories take 1 to 4, which is why categoryPage
  // subtracts one: tab 1, Pistols, is entry 0.
  _equipedPage =
      DoCreateTabPage<PanelWeaponsTabEquiped>(0, TAB_COUNT, "IconWeapons0", "[55FF55]Equipped[-]", 1.f);
  struct Tab {
    const char* icon;
    const char* caption;
    WeaponCategory category;
  };
  // The Heavies and Others icons are swapped against the category order.
  const Tab tabs[] = {{"IconWeapons1", "[55FFFF]Pistols[-]", WeaponCategory::Pistols},
                      {"IconWeapons2", "[55FFFF]Rifles[-]", WeaponCategory::Rifles},
                      {"IconWeapons4", "[55FFFF]Heavies[-]", WeaponCategory::Heavies},
                      {"IconWeapons3", "[55FFFF]Others[-]", WeaponCategory::Others}};
  int index = 1;
  for (const Tab& tab : tabs) {
    auto* page = DoCreateTabPage<PanelWeaponsTab>(index++, TAB_COUNT, tab.icon, tab.caption, 1.f);
    page->SetWeaponType(tab.category);
    _categoryPages.push_back(page);
  }
}

void PanelWeapons::DoBeforeShown() {
  WeaponsLoadout::DropInvalidSlots();
  PanelWithPreview::DoBeforeShown();
  PanelLobby::SetLobbyBlur(true);
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) local->fadeOut(true);
}
