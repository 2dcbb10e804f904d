/*
 * Stacks a cell's body, background, icon and highlight over the widget on its own object, counting
 * depths up so that a derived cell can go on adding layers.
 */
#include "ui/panels/PanelCell.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/panels/WidgetEx.h"

void PanelCell::CreatePanelCell(int gap) {
  auto* base = sceneObject()->GetComponent<engine::Widget>();
  // Without a base widget the members stay null, which callers must check.
  if (!base) return;
  _depth = base->depth() + 1;
  _widget = WidgetEx::CreateWidget(transform(), _depth++, WidgetEx::ShrinkRect(base, float(gap)));
  _background = WidgetEx::CreateSlicedSprite(_widget->transform(), _depth++, "PanelStyle10Alpha",
                                             WidgetEx::FullRect(_widget));
  _icon = WidgetEx::CreateTexture(_widget->transform(), _depth++, WidgetEx::FullRect(_widget));
  // Adds to _depth without advancing it: over a base at depth 10 the icon gets 13 and this frame
  // 113, which leaves 14 to 112 for a derived cell's widgets.
  _highlight = WidgetEx::CreateSlicedSprite(_widget->transform(), _depth + 99, "PanelStyle23",
                                            WidgetEx::FullRect(_widget));
}

bool PanelCell::isHighlight() const {
  return _highlight && _highlight->sceneObject()->activeSelf();
}

void PanelCell::isHighlight(bool value) {
  if (_highlight) _highlight->sceneObject()->SetActive(value);
}
