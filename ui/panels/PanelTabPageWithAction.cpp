/*
 * Lays item cells out in a grid and keeps one highlighted item in step with the action bar.
 * CreateCellDimension sets the first slot, DoAddCell moves it on after each cell, and clicks end
 * in RefreshItemsWithHighlighted, which updates the cells and then the bar.
 */
#include "ui/panels/PanelTabPageWithAction.h"

#include "engine/ui/UIEventListener.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

int PanelTabPageWithAction::GridColumns() {
  // A 4:3 screen (1.33) gets 3 columns, a 16:9 one (1.78) gets 4.
  return VEConfiguration::ScreenWidthF() / VEConfiguration::ScreenHeightF <= 1.5555556f ? 3 : 4;
}

void PanelTabPageWithAction::CreateCellDimension(float height) {
  const float w = float(_rootWidget->width()), h = float(_rootWidget->height());
  _cellWidth = w / float(GridColumns());
  // `height` is a ratio to the cell's width: 800 wide with 4 columns and 1.2 gives cells of 200 by
  // 240.
  _cellHeight = _cellWidth * height;
  _rectCell = engine::Rect(-w / 2.f, h / 2.f - _cellHeight, _cellWidth, _cellHeight);
}

void PanelTabPageWithAction::DoAddCell(PanelCellItem* cell) {
  _cellItems.push_back(cell);
  engine::UIEventListener::Get(cell->sceneObject())->onClick.Add([this, cell](const engine::TouchEvent&) {
    VEAudioPlayer::PlayUIChoose();
    // Clicking the highlighted cell again clears the highlight.
    RefreshItemsWithHighlighted(cell->isHighlight() ? nullptr : cell->meta);
  });
  const float w = float(_rootWidget->width());
  _rectCell.x += _cellWidth;
  // Testing the cell's middle keeps float rounding from missing the row's end: at 800 wide, x 400
  // after the fourth cell wraps, x 200 does not.
  if (_rectCell.x + _cellWidth / 2.f >= w / 2.f) {
    _rectCell.x = -w / 2.f;
    _rectCell.y -= _cellHeight;
  }
}

void PanelTabPageWithAction::DoInitPanelAction(PanelTabActionItem* bar, float height) {
  bar->InitPanelAction(_depth + 20, WidgetEx::ShrinkBottom(_rWidget, 0.f, 0.f, 0.f, height));
  bar->sceneObject()->SetActive(false);
  _panelAction = bar;
}

bool PanelTabPageWithAction::isActionShown() const {
  return _panelAction && _panelAction->sceneObject()->activeSelf();
}

void PanelTabPageWithAction::RefreshItemsWithHighlighted(const WeaponMeta* item) {
  _highlighted = item;
  for (PanelCellItem* cell : _cellItems) {
    cell->isHighlight(item != nullptr && cell->meta == item);
    cell->RefreshCellItemStatus();
  }
  if (!_panelAction) return;
  if (item) {
    // The scroll view shrinks only when the bar goes from hidden to shown, so moving between items
    // does not shrink it twice.
    if (!isActionShown()) {
      ShrinkScrollviewByAction(*_panelAction, true);
      _panelAction->sceneObject()->SetActive(true);
    }
    _panelAction->SetAttachedItemMeta(item);
  } else if (isActionShown()) {
    ShrinkScrollviewByAction(*_panelAction, false);
    _panelAction->sceneObject()->SetActive(false);
  }
}
