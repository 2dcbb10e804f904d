#pragma once

#include "ui/panels/PanelTabPageWithAction.h"
#include "weapons/WeaponEnums.h"

// The page of one weapon category: a cell per weapon of the catalogue and the weapon bar under them.
class PanelWeaponsTab : public PanelTabPageWithAction {
 public:
  static constexpr float ACTION_HEIGHT = 200.f;

  void OnTabPageInited() override;
  // Opens with the first equipped weapon of the page highlighted, or none.
  void OnBecomeActive() override;
  // The grid's highlight and bar, then the avatar holds the weapon (none for null).
  void RefreshItemsWithHighlighted(const WeaponMeta* meta) override;
  // Fills the page once with the category's weapons, in ascending id.
  void SetWeaponType(WeaponCategory category);
};
