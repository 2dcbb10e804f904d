/*
 * Draws one loadout slot as a stack of sprites and switches between two looks. The texture and the
 * blank sprite are never both active after a refresh, and showsWeapon and isHighlight read the
 * objects' active state, so there is no separate flag to keep in step.
 */
#include "ui/match/HUDShortcutsCell.h"

#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/Widget.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponSlot.h"
#include "weapons/WeaponsManager.h"

void HUDShortcutsCell::InitVEComponent() {
  VEComponent::InitVEComponent();
  _cell = _sceneObject->GetComponent<engine::Widget>();
  const int depth = _cell->depth();
  const engine::Rect full = WidgetEx::FullRect(_cell);
  _background = WidgetEx::CreateSlicedSprite(_transform, depth + 1, "PanelStyle4", full);
  _iconSprite = WidgetEx::CreateSimpleSprite(_transform, depth + 2, "IconLock");
  _iconTexture = WidgetEx::CreateTexture(_transform, depth + 3, full);
  WidgetEx::CreateSlicedSprite(_transform, depth + 4, "PanelStyle36", full);
  // Neighbouring cells differ in depth by one, so the large offset puts the highlight above their
  // frames as well as its own.
  _highlight = WidgetEx::CreateSlicedSprite(_transform, depth + 104, "PanelStyle23", full);
  _highlight->sceneObject()->SetActive(false);
}

void HUDShortcutsCell::RefreshShortcutCell() {
  // The icon is scaled to the height inside the border: if that is 70, a weapon gets 64.4 and the
  // blank icon 50.4.
  const float inner = float(_cell->height() - 2 * PanelBase::_PANEL_BORDER);
  const WeaponMeta* meta = slot != nullptr ? WeaponsManager::Get(slot->equipedWeaponId.Value()) : nullptr;
  if (meta != nullptr) {
    _iconSprite->sceneObject()->SetActive(false);
    _iconTexture->sceneObject()->SetActive(true);
    _iconTexture->SetTexture(meta->icon);
    WidgetEx::ResizeSimpleTexture(_iconTexture, inner * ICON_SCALE);
    _background->SetSpriteName("PanelStyle38");
  } else {
    _iconTexture->sceneObject()->SetActive(false);
    _iconSprite->sceneObject()->SetActive(true);
    _iconSprite->SetSpriteName("IconWeaponBlank");
    WidgetEx::ResizeSimpleSprite(_iconSprite, inner * BLANK_SCALE);
    _background->SetSpriteName("PanelStyle37");
  }
}

bool HUDShortcutsCell::isHighlight() const {
  return _highlight->sceneObject()->activeSelf();
}

void HUDShortcutsCell::isHighlight(bool value) {
  _highlight->sceneObject()->SetActive(value);
}

bool HUDShortcutsCell::showsWeapon() const {
  return _iconTexture->sceneObject()->activeSelf();
}
