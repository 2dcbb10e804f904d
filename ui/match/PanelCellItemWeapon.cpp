/*
 * Derives a weapon cell's status, testing equipped before available so that an equipped weapon
 * does not show as merely available.
 */
#include "ui/match/PanelCellItemWeapon.h"

#include "ui/match/PanelWeapons.h"
#include "weapons/WeaponMeta.h"

void PanelCellItemWeapon::RefreshCellItemStatus() {
  if (!meta) return;
  if (PanelWeapons::isWeaponEquiped(meta))
    SetCellItemStatus(CellItemStatus::Equiped);
  else if (meta->IsAvailable())
    SetCellItemStatus(CellItemStatus::Available);
  else
    SetCellItemStatus(CellItemStatus::UnAvailable);
}
