#pragma once

#include <array>
#include <functional>

#include "ui/panels/PanelCellItem.h"
#include "ui/panels/PanelTabAction.h"

class WeaponMeta;

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

// The action bar of a shop page: the highlighted item's name and stars and exactly one of three buttons
// (buy with coins, put in use, take out of use).
class PanelTabActionItem : public PanelTabAction {
 public:
  void InitPanelAction(int depth, const engine::Rect& rect) override;
  // Name, stars and price of the item.
  virtual void SetAttachedItemMeta(const WeaponMeta* item);

  // Each shows one button and wires its click. A null action refuses the click with "UIError" and the
  // message popup; with an action the click plays "UIClick", runs it and refreshes the enclosing page.
  void SetItemAsEquiped(const WeaponMeta* item, std::function<void()> action);
  void SetItemAsAvailable(const WeaponMeta* item, std::function<void()> action);
  // The price button: buys the item through its own one-transaction purchase, then refreshes the
  // header's balance and the enclosing page. A refused purchase changes nothing and plays "UIError".
  void SetItemAsUnAvailable(const WeaponMeta* item);
  // An extra text line on the background, for bars that need one.
  engine::UILabel* CreateInfoLabel();

  static constexpr const char* CANNOT_UNEQUIP =
      "Cannot Unequip this weapon. You must at least have one weapon equipped.";
  static constexpr const char* CANNOT_EQUIP = "Cannot Equip this weapon, slots is full.";

  engine::UIButton* buttonPurchase() const { return _buttonPurchase; }
  engine::UIButton* buttonEquip() const { return _buttonEquip; }
  engine::UIButton* buttonUnEquip() const { return _buttonUnEquip; }
  engine::UILabel* labelName() const { return _labelName; }
  engine::UILabel* labelPrice() const { return _labelPrice; }
  const std::array<engine::Widget*, PanelCellItem::STAR_COUNT>& stars() const { return _objStars; }
  engine::UISprite* background() const { return _background; }

 protected:
  // After a successful take-out-of-use, before the enclosing page refreshes; bars on pages that are not
  // item grids refresh their own page here.
  virtual void OnItemUnequiped() {}
  // The enclosing item grid page refreshes with `item` highlighted.
  void RefreshEnclosingPage(const WeaponMeta* item);

  engine::UISprite* _background = nullptr;
  engine::UILabel* _labelName = nullptr;
  std::array<engine::Widget*, PanelCellItem::STAR_COUNT> _objStars{};
  engine::UIButton* _buttonPurchase = nullptr;
  engine::UIButton* _buttonEquip = nullptr;
  engine::UIButton* _buttonUnEquip = nullptr;
  engine::UILabel* _labelPrice = nullptr;

 private:
  engine::UIButton* CreateStateButton(const engine::Rect& rect, const char* sprite, const char* caption);
  void ShowOnly(engine::UIButton* button);
};
