/*
 * Builds one row for a texture pack and keeps its right end in step with ownership and use. The
 * row itself changes nothing in the wallet or the settings: taps go out through onBuy and
 * onSelect. After building, RefreshTexturePack must run once, since until then the owned box and
 * the price button both occupy the same place.
 */
#include "ui/panels/PanelTexturePack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BlocksTexturePack.h"

using engine::Rect;

// The object must already carry a Widget, whose size drives the layout: a box of the button width
// at each end and the texts between. Children use depths d + 1 to d + 8, so neighbouring rows need
// their depths spaced further apart than that.
void PanelTexturePack::InitPanelTexturePack(BlocksTexturePack* pack, int d) {
  _tp = pack;
  auto* row = sceneObject()->GetComponent<engine::Widget>();
  const float w = float(row->width()), h = float(row->height());
  constexpr float side = PanelBase::_BUTTON_WIDTH;
  constexpr float gap = PanelBase::_BORDER_GAP;
  engine::UISprite* frame = WidgetEx::CreateSlicedSprite(transform(), d + 1, "PanelStyle3Alpha",
                                                         WidgetEx::ShrinkLeft(row, 0, side, 0, 0));
  WidgetEx::CreateTexture(frame->transform(), d + 2,
                          WidgetEx::ShrinkRect(frame, float(PanelBase::_PANEL_BORDER)), pack->icon);
  engine::UISprite* middle = WidgetEx::CreateSlicedSprite(transform(), d + 3, "PanelStyle49Alpha",
                                                          WidgetEx::ShrinkRect(row, side, side, 0, 0));
  const float mh = float(middle->height());
  engine::UILabel* name = WidgetEx::CreateNormalBoldLabel(
      middle->transform(), d + 4, 38, WidgetEx::ShrinkTop(middle, gap, gap, 0.6f * mh, gap));
  WidgetEx::SetPivotInPlace(name, engine::Pivot::Left);
  name->SetAlignment(engine::UILabel::Alignment::Left);
  WidgetEx::SetOutsideText(name, pack->name, HexColors::GREEN);
  engine::UILabel* description = WidgetEx::CreateNormalLabel(middle->transform(), d + 5, 24,
                                                             WidgetEx::ShrinkBottom(middle, gap, gap, 0, 46));
  WidgetEx::SetPivotInPlace(description, engine::Pivot::Left);
  description->SetAlignment(engine::UILabel::Alignment::Left);
  description->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  description->SetText(pack->description);
  const Rect right = WidgetEx::ShrinkRight(row, side, 0, 0, 0);
  _widgetAvailable = WidgetEx::CreateSlicedSprite(transform(), d + 6, "PanelStyle4Alpha", right);
  _spriteStatus = WidgetEx::CreateSimpleSprite(_widgetAvailable->transform(), d + 7, "IconDisabled");
  _buttonUnavailable = WidgetEx::CreateButtonWithPrice(transform(), d + 8, pack->price, right);
  // The callback is looked up at the time of the click, so the screen may set it after this
  // method; while unset, a click does nothing.
  _buttonUnavailable->onClick.Add([this] {
    if (onBuy) onBuy(this);
  });
  engine::UIEventListener::Get(sceneObject())->onClick.Add([this](const engine::TouchEvent&) {
    if (onSelect) onSelect(this);
  });
  (void)w;
  (void)h;
}

// Needs InitPanelTexturePack first, as it uses the pack and the widgets without a check.
void PanelTexturePack::RefreshTexturePack() {
  const bool owned = _tp->isAvailable();
  _buttonUnavailable->sceneObject()->SetActive(!owned);
  _widgetAvailable->sceneObject()->SetActive(owned);
  // Packs are matched by name, and a missing texture setting counts as not in use. The enabled
  // mark also demands ownership.
  const bool used = BlocksManager::texture && BlocksManager::texture->Value() == _tp->name;
  _spriteStatus->SetSpriteName(owned && used ? "IconEnabled" : "IconDisabled");
}
