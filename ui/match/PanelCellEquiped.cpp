/*
 * Lays two looks over one loadout cell and switches between them by activating and deactivating
 * widgets. CreatePanelCell makes both: the weapon texture with its equipped mark, and a blank
 * sprite with the unused-slot text. RefreshCellItemStatus then looks up the slot's weapon again,
 * keeps it in meta and lets that pointer decide which look is on.
 */
#include "ui/match/PanelCellEquiped.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/match/PanelWeapons.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"

void PanelCellEquiped::CreatePanelCell(int gap) {
  PanelCell::CreatePanelCell(gap);
  // Everything below hangs on the cell's widget, so the method ends here when the base call has
  // left none.
  if (!_widget) return;
  _background->SetSpriteName("PanelStyle33Alpha");
  _icon->transform()->SetLocalPosition({0.f, 24.f, 0.f});
  _iconSprite = WidgetEx::CreateSimpleSprite(_widget->transform(), _depth++, "IconPlayers", 0.f, {0.f, 24.f});
  CreateStarsAndStrip();
  _objEquiped = CreateStatusGroup("IconEnabled", "[55FF55]EQUIPPED[-]");
  _objAvailable = WidgetEx::CreateWidget(_strip->transform(), _depth++, WidgetEx::FullRect(_strip));
  WidgetEx::CreateNormalLabel(_objAvailable->transform(), _depth++, 20, WidgetEx::FullRect(_objAvailable))
      ->SetText("[AAAAAA]UNUSED SLOT[-]");
}

void PanelCellEquiped::RefreshCellItemStatus() {
  if (!_widget || !slot) return;
  meta = PanelWeapons::SlotWeapon(*slot);
  const float W = float(_widget->width()), H = float(_widget->height());
  _icon->sceneObject()->SetActive(meta != nullptr);
  _iconSprite->sceneObject()->SetActive(meta == nullptr);
  _objEquiped->sceneObject()->SetActive(meta != nullptr);
  _objAvailable->sceneObject()->SetActive(meta == nullptr);
  if (meta) {
    _icon->SetTexture(meta->icon);
    // A weapon without an icon still counts as equipped; its size is passed as 0 by 0 instead of
    // reading a null texture.
    FitIcon(_icon, meta->icon ? meta->icon->width() : 0, meta->icon ? meta->icon->height() : 0, W, H);
    ShowStars(_objStars, int(meta->rate));
  } else {
    _iconSprite->SetSpriteName("IconWeaponBlank");
    // The blank sprite follows the cell height: a cell 152 high gives (152 - 52) * 0.8 = 80.
    WidgetEx::ResizeSimpleSprite(_iconSprite, (H - 52.f) * 0.8f);
    ShowStars(_objStars, -1);
  }
}
