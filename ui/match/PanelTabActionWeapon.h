#pragma once

#include <map>

#include "ui/panels/PanelTabActionItem.h"
#include "weapons/WeaponEnums.h"

namespace engine {
class UIProgressBar;
}

// The weapon bar: the item bar with a bar per weapon quality, and the loadout rules deciding between
// unequip, buy and equip.
class PanelTabActionWeapon : public PanelTabActionItem {
 public:
  static constexpr int PROPERTY_COUNT = 6;
  static const std::map<WeaponProperty, const char*>& propertyColors();
  static const char* PropertyName(WeaponProperty property);

  void InitPanelAction(int depth, const engine::Rect& rect) override;
  void SetAttachedItemMeta(const WeaponMeta* meta) override;

  engine::Widget* propertyRow(WeaponProperty property) const { return _properties.at(property); }
  engine::UIProgressBar* propertyBar(WeaponProperty property) const { return _bars.at(property); }

 protected:
  // On the Equipped page the page clears its highlight after an unequip.
  void OnItemUnequiped() override;

 private:
  // The shown rows stack 28 apart in property order, centred in the quality area.
  void LayoutRows();

  engine::Widget* _widgetProgresses = nullptr;
  std::map<WeaponProperty, engine::Widget*> _properties;
  std::map<WeaponProperty, engine::UIProgressBar*> _bars;
};
