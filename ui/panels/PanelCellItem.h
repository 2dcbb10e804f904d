#pragma once

#include <array>

#include "ui/panels/CellItemStatus.h"
#include "ui/panels/PanelCell.h"

class WeaponMeta;

namespace engine {
class UILabel;
}

// A grid cell showing one item of a shop: its icon, rating stars and a status strip (in use, owned, or
// its price).
class PanelCellItem : public PanelCell {
 public:
  static constexpr int STAR_COUNT = 3;

  const WeaponMeta* meta = nullptr;

  void CreatePanelCell(int gap) override;
  // Remembers the item and shows its icon, price and stars; null only forgets the item.
  virtual void SetAttachedItemMeta(const WeaponMeta* item);
  virtual void RefreshCellItemStatus() = 0;
  // Shows the group of `status` and hides the other two.
  void SetCellItemStatus(CellItemStatus status);
  CellItemStatus cellItemStatus() const { return _status; }

  // Star i shows when the rating is at least i (a rating of 0 shows one star).
  static void ShowStars(const std::array<engine::Widget*, STAR_COUNT>& stars, int rate);
  // The icon's size inside a cell body of w x h, its aspect kept: at most (w - 24) x (h - 64).
  static void FitIcon(engine::Widget* icon, int textureWidth, int textureHeight, float w, float h);

  engine::UILabel* labelPrice() const { return _labelPrice; }
  const std::array<engine::Widget*, STAR_COUNT>& stars() const { return _objStars; }
  engine::Widget* objEquiped() const { return _objEquiped; }
  engine::Widget* objAvailable() const { return _objAvailable; }
  engine::Widget* objUnAvailable() const { return _objUnAvailable; }

 protected:
  // The star row along the top of the body and the status strip along its bottom.
  void CreateStarsAndStrip();
  // A status group over the whole strip with the status sprite at the strip's left end and a
  // right-aligned caption.
  engine::Widget* CreateStatusGroup(const char* sprite, const char* caption);

  std::array<engine::Widget*, STAR_COUNT> _objStars{};
  engine::Widget* _objEquiped = nullptr;
  engine::Widget* _objAvailable = nullptr;
  engine::Widget* _objUnAvailable = nullptr;
  engine::Widget* _strip = nullptr;
  engine::UILabel* _labelPrice = nullptr;
  engine::Widget* _coins = nullptr;
  CellItemStatus _status = CellItemStatus::UnAvailable;
};
