#pragma once

#include "frame/VEComponent.h"

namespace engine {
class UISprite;
class UITexture;
class Widget;
}  // namespace engine
class WeaponSlot;

// One weapon shortcut: a touchable 80 x 80 cell standing for a loadout slot, showing the slot's weapon
// icon (or the blank icon for an empty slot or an id without a weapon record) and a highlight on the
// current slot.
class HUDShortcutsCell : public VEComponent {
 public:
  static constexpr float ICON_SCALE = 0.92f;
  static constexpr float BLANK_SCALE = 0.72f;

  // Set before InitVEComponent.
  WeaponSlot* slot = nullptr;

  void InitVEComponent() override;
  // The icon of the slot's stored weapon id, looked up again.
  void RefreshShortcutCell();

  bool isHighlight() const;
  void isHighlight(bool value);
  // The cell shows a weapon (not the blank icon).
  bool showsWeapon() const;

  engine::UISprite* background() const { return _background; }
  engine::UISprite* iconSprite() const { return _iconSprite; }
  engine::UITexture* iconTexture() const { return _iconTexture; }

 private:
  engine::Widget* _cell = nullptr;
  engine::UISprite* _background = nullptr;
  engine::UISprite* _iconSprite = nullptr;
  engine::UITexture* _iconTexture = nullptr;
  engine::UISprite* _highlight = nullptr;
};
