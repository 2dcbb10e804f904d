#pragma once

#include <array>

#include "ui/panels/PanelCellItem.h"

class WeaponSlot;

namespace engine {
class UISprite;
}

// One loadout slot on the Equipped page: its weapon's icon and stars, or the empty-slot look for an
// empty slot or an id the catalogue does not know.
class PanelCellEquiped : public PanelCellItem {
 public:
  WeaponSlot* slot = nullptr;  // set before CreatePanelCell

  void CreatePanelCell(int gap) override;
  void RefreshCellItemStatus() override;

  engine::UISprite* iconSprite() const { return _iconSprite; }

 private:
  engine::UISprite* _iconSprite = nullptr;
};
