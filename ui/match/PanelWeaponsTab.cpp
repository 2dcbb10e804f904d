/*
 * Fills a page with the weapons of one category and keeps the highlight, the bar and the preview
 * avatar on the same weapon. Opening the page and later highlight changes both go through
 * RefreshItemsWithHighlighted.
 */
#include "ui/match/PanelWeaponsTab.h"

#include "ui/match/PanelCellItemWeapon.h"
#include "ui/match/PanelTabActionWeapon.h"
#include "ui/match/PanelWeapons.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

void PanelWeaponsTab::OnTabPageInited() {
  PanelTabPageWithScrollview::OnTabPageInited();
  CreatePanelAction<PanelTabActionWeapon>(ACTION_HEIGHT);
  CreateCellDimension(1.f);
}

void PanelWeaponsTab::SetWeaponType(WeaponCategory category) {
  // Cells are appended without clearing earlier ones, so a second call would add to the page
  // instead of replacing its content.
  for (const WeaponMeta* meta :
       WeaponsManager::GetAll([category](const WeaponMeta& w) { return w.category == category; }))
    CreateCell<PanelCellItemWeapon>(meta);
}

void PanelWeaponsTab::OnBecomeActive() {
  PanelTabPageWithScrollview::OnBecomeActive();
  const WeaponMeta* first = nullptr;
  for (PanelCellItem* cell : _cellItems)
    if (PanelWeapons::isWeaponEquiped(cell->meta)) {
      first = cell->meta;
      break;
    }
  RefreshItemsWithHighlighted(first);
}

void PanelWeaponsTab::RefreshItemsWithHighlighted(const WeaponMeta* meta) {
  PanelTabPageWithAction::RefreshItemsWithHighlighted(meta);
  PanelWeapons::ShowWeaponInHand(transform(), meta);
}
