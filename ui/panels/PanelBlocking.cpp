#include "ui/panels/PanelBlocking.h"

#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/WidgetEx.h"

void PanelBlocking::DoInitPanel() {
  PanelBase::DoInitPanel();
  const engine::Rect screen = VEConfiguration::ScreenRect();
  WidgetEx::CreateSlicedSprite(_root, _depth++, "SquarBlack", screen)->SetAlpha(0.7f);
  WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle3", {screen.x, -42.f, screen.width, 84.f});
  WidgetEx::CreateAnimatedSprite(_root, _depth++, "LoadingStyle2", 16, 1.6f);
}

void PanelBlocking::DoBeforeShown() {
  HidePreviewModels();
}

void PanelBlocking::DoWhenDisable() {
  RestorePreviewModels();
}
