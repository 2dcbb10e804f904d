/*
 * Nests the page's widgets, outer frame, optional background, then content, and calls
 * OnTabPageInited last, because the subclass fills `_rootWidget` there. An empty `cg` leaves
 * `_spriteBackground` null.
 */
#include "ui/panels/PanelTabPage.h"

#include "engine/ui/UISprite.h"
#include "ui/panels/WidgetEx.h"

void PanelTabPage::InitPanelTabPage(const std::string& cg, const engine::Rect& rectCg,
                                    const engine::Rect& rectContent) {
  _rWidget = WidgetEx::CreateWidget(transform(), _depth++, rectCg);
  if (!cg.empty()) {
    _rectBackground = WidgetEx::FullRect(_rWidget);
    _spriteBackground = WidgetEx::CreateSlicedSprite(_rWidget->transform(), _depth++, cg, _rectBackground);
  }
  _rootWidget = WidgetEx::CreateWidget(_rWidget->transform(), _depth++, rectContent);
  OnTabPageInited();
}
