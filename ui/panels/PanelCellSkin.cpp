/*
 * Shows a skin's icon in a base cell and swaps the two depths so that the background serves as the
 * frame.
 */
#include "ui/panels/PanelCellSkin.h"

#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkin.h"

void PanelCellSkin::SetAttachedMobSkin(std::shared_ptr<MobSkin> skin) {
  mobSkin = std::move(skin);
  if (!_icon) return;
  _background->SetSpriteName("PanelStyle10Alpha");
  // The frame is drawn over the icon.
  _icon->SetDepth(_icon->depth() - 1);
  _background->SetDepth(_background->depth() + 1);
  // A null skin clears the picture.
  _icon->SetTexture(mobSkin ? mobSkin->icon : nullptr);
  WidgetEx::ResizeSimpleTexture(_icon, float(_widget->height() - PanelBase::_PANEL_BORDER));
}
