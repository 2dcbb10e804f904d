/*
 * Builds the page's scroll view once and keeps the clip region measured at that moment as the base
 * for later resizing. Items join the scroll content with rising depths, and each showing resets
 * the scroll position. An action bar only shifts copies of the stored base, so its room never adds
 * up over repeated calls.
 */
#include "ui/panels/PanelTabPageWithScrollview.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/panels/PanelTabAction.h"
#include "ui/panels/WidgetEx.h"

void PanelTabPageWithScrollview::OnTabPageInited() {
  _sc = WidgetEx::CreateScrollView(_rootWidget);
  _sv = _sc->sceneObject()->GetComponent<engine::UIScrollView>();
  const auto* panel = _sc->sceneObject()->GetComponent<engine::UIPanel>();
  _clipCenter = panel->clipCenter();
  _clipSize = panel->clipSize();
}

void PanelTabPageWithScrollview::OnBecomeActive() {
  if (_sv) _sv->ResetPosition();
}

engine::Widget* PanelTabPageWithScrollview::CreateScrollItem(const engine::Rect& rect) {
  engine::Widget* item = WidgetEx::CreateScrollViewItem(_sc, rect, _sc);
  item->SetDepth(_depth++);
  return item;
}

void PanelTabPageWithScrollview::ShrinkScrollviewByAction(const PanelTabAction& panelAction,
                                                          bool showWidget) {
  const float b = panelAction.height();
  const bool top = panelAction.posY() > 0.f;
  engine::Rect background = _rectBackground;
  glm::vec2 center = _clipCenter;
  glm::vec2 size = _clipSize;
  if (showWidget) {
    if (top) {
      background.height -= b;
      center.y -= b / 2.f;
    } else {
      // The clip region is placed by its centre, so it moves by half the bar: a bar 100 high lifts
      // the background's lower edge by 100 and the clip centre by 50, and both lose 100 of height.
      background.y += b;
      background.height -= b;
      center.y += b / 2.f;
    }
    size.y -= b;
  }
  if (_spriteBackground) WidgetEx::SetWidgetRect(_spriteBackground, background);
  if (auto* panel = _sc->sceneObject()->GetComponent<engine::UIPanel>()) panel->SetClipRegion(center, size);
}
