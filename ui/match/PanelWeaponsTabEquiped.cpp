/*
 * Lays out a cell per loadout slot and shows the weapon bar for the highlighted one. Clicks,
 * opening the page and the bar's unequip callback all end in RefreshItemsWithHighlighted, which
 * updates the cells, the bar, the scroll area and the avatar together.
 */
#include "ui/match/PanelWeaponsTabEquiped.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "frame/TransformEx.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/match/PanelCellEquiped.h"
#include "ui/match/PanelTabActionWeapon.h"
#include "ui/match/PanelWeapons.h"
#include "ui/panels/PanelTabPageWithAction.h"
#include "ui/panels/WidgetEx.h"

void PanelWeaponsTabEquiped::OnTabPageInited() {
  PanelTabPageWithScrollview::OnTabPageInited();
  const float w = float(_rootWidget->width()), h = float(_rootWidget->height());
  const float c = w / float(PanelTabPageWithAction::GridColumns());
  // The cells are squares of side c, and the first one touches the top left corner of the page.
  engine::Rect rect(-w / 2.f, h / 2.f - c, c, c);
  for (const auto& s : PanelWeapons::slots()) {
    engine::Widget* item = CreateScrollItem(rect);
    auto* cell = item->sceneObject()->AddComponent<PanelCellEquiped>();
    // The store owns the slot and the cell only borrows it, so the slot objects must outlive the
    // page.
    cell->slot = s.get();
    cell->InitVEComponent();
    cell->CreatePanelCell(0);
    cell->RefreshCellItemStatus();
    _cellItems.push_back(cell);
    engine::UIEventListener::Get(cell->sceneObject())->onClick.Add([this, cell](const engine::TouchEvent&) {
      VEAudioPlayer::PlayUIChoose();
      const bool filled = PanelWeapons::SlotWeapon(*cell->slot) != nullptr;
      // Clicking the highlighted cell again, or an empty slot, clears the highlight.
      RefreshItemsWithHighlighted(filled && !cell->isHighlight() ? cell->slot : nullptr);
    });
    rect.x += c;
    // With w = 400 and four columns c is 100: after the third cell x is 100 and 150 < 400 / 2
    // fails to hold as 150 stays below 200, so the row goes on; after the fourth, 250 wraps it.
    // The half cell absorbs float rounding.
    if (rect.x + c / 2.f >= w / 2.f) {
      rect.x = -w / 2.f;
      rect.y -= c;
    }
  }
  engine::Transform* child = TransformEx::CreateChild(_rWidget->transform(), "A");
  _panelAction = child->sceneObject()->AddComponent<PanelTabActionWeapon>();
  _panelAction->InitPanelAction(_depth++, WidgetEx::ShrinkBottom(_rWidget, 0.f, 0.f, 0.f, ACTION_HEIGHT));
  _panelAction->sceneObject()->SetActive(false);
}

void PanelWeaponsTabEquiped::OnBecomeActive() {
  PanelTabPageWithScrollview::OnBecomeActive();
  WeaponSlot* first = nullptr;
  for (PanelCellEquiped* cell : _cellItems)
    if (PanelWeapons::SlotWeapon(*cell->slot)) {
      first = cell->slot;
      break;
    }
  RefreshItemsWithHighlighted(first);
}

bool PanelWeaponsTabEquiped::isActionShown() const {
  return _panelAction && _panelAction->sceneObject()->activeSelf();
}

void PanelWeaponsTabEquiped::RefreshItemsWithHighlighted(WeaponSlot* slot) {
  _highlighted = slot;
  for (PanelCellEquiped* cell : _cellItems) {
    cell->isHighlight(slot != nullptr && cell->slot == slot);
    cell->RefreshCellItemStatus();
  }
  const WeaponMeta* meta = slot ? PanelWeapons::SlotWeapon(*slot) : nullptr;
  if (meta) {
    // The scroll area changes size only when the bar appears or disappears, so moving between
    // filled slots does not shrink it twice.
    if (!isActionShown()) {
      ShrinkScrollviewByAction(*_panelAction, true);
      _panelAction->sceneObject()->SetActive(true);
    }
    _panelAction->SetAttachedItemMeta(meta);
  } else {
    _highlighted = nullptr;
    if (isActionShown()) {
      ShrinkScrollviewByAction(*_panelAction, false);
      _panelAction->sceneObject()->SetActive(false);
    }
  }
  PanelWeapons::ShowWeaponInHand(transform(), meta);
}
