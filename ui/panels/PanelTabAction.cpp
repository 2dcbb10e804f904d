/*
 * Creates the bar's root widget and leaves `_depth` one above it for the subclass's children;
 * until then height and position read as 0.
 */
#include "ui/panels/PanelTabAction.h"

#include "engine/core/Transform.h"
#include "engine/ui/Widget.h"
#include "ui/panels/WidgetEx.h"

void PanelTabAction::InitPanelAction(int depth, const engine::Rect& rect) {
  _depth = depth;
  _widget = WidgetEx::CreateWidget(transform(), _depth++, rect);
}

float PanelTabAction::height() const {
  return _widget ? float(_widget->height()) : 0.f;
}

float PanelTabAction::posY() const {
  return _widget ? _widget->transform()->localPosition().y : 0.f;
}
