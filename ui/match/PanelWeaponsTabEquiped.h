#pragma once

#include <vector>

#include "ui/panels/PanelTabPageWithScrollview.h"

class PanelCellEquiped;
class PanelTabActionWeapon;
class WeaponSlot;

// The page of the six loadout slots; a slot holding a weapon shows the weapon bar when highlighted.
class PanelWeaponsTabEquiped : public PanelTabPageWithScrollview {
 public:
  static constexpr float ACTION_HEIGHT = 200.f;

  void OnTabPageInited() override;
  // Opens with the first slot holding a weapon highlighted, or none.
  void OnBecomeActive() override;
  // Highlights the slot's cell; a slot holding a weapon shows the bar with it, anything else hides it.
  // The avatar holds the weapon, or none.
  void RefreshItemsWithHighlighted(WeaponSlot* slot);

  const std::vector<PanelCellEquiped*>& cellItems() const { return _cellItems; }
  PanelTabActionWeapon* panelAction() const { return _panelAction; }
  WeaponSlot* highlighted() const { return _highlighted; }
  bool isActionShown() const;

 private:
  std::vector<PanelCellEquiped*> _cellItems;
  PanelTabActionWeapon* _panelAction = nullptr;
  WeaponSlot* _highlighted = nullptr;
};
