#pragma once

#include "ui/panels/PanelCellItem.h"

// A weapon of a category page: equipped, owned and unused, or for sale with its price.
class PanelCellItemWeapon : public PanelCellItem {
 public:
  void RefreshCellItemStatus() override;
};
