/*
 * Builds the item cell once, then fills it for the item it shows. CreatePanelCell lays the star
 * row and the strip over the base cell and puts three overlapping status groups on the strip, of
 * which SetCellItemStatus leaves one active. SetAttachedItemMeta then fits the icon, writes the
 * price and moves the coin to suit, so it needs the built widgets. Attaching an item does not
 * touch the status; that is left to RefreshCellItemStatus, which derived cells supply.
 */
#include "ui/panels/PanelCellItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"

using engine::Rect;

void PanelCellItem::CreatePanelCell(int gap) {
  PanelCell::CreatePanelCell(gap);
  // The base builds nothing when its object has no widget, and everything below hangs from
  // _widget.
  if (!_widget) return;
  _background->SetSpriteName("PanelStyle33Alpha");
  // Raised to clear the strip: in a body 200 high the strip ends at -60, while the tallest icon
  // FitIcon allows, 136, spans -44 to 92.
  _icon->transform()->SetLocalPosition({0.f, 24.f, 0.f});
  CreateStarsAndStrip();
  _objEquiped = CreateStatusGroup("IconEnabled", "[55FF55]EQUIPPED[-]");
  _objAvailable = CreateStatusGroup("IconDisabled", "[AAAAAA]UNUSED[-]");
  const float w = float(_strip->width()), h = float(_strip->height());
  _objUnAvailable = WidgetEx::CreateWidget(_strip->transform(), _depth++, WidgetEx::FullRect(_strip));
  _labelPrice = WidgetEx::CreateNormalLabel(_objUnAvailable->transform(), _depth++, 24,
                                            WidgetEx::ShrinkRect(_objUnAvailable, 0.f, 0.f, 0.f, 2.f));
  WidgetEx::SetPivotInPlace(_labelPrice, engine::Pivot::Right);
  _labelPrice->SetAlignment(engine::UILabel::Alignment::Right);
  _labelPrice->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  engine::UISprite* coins = WidgetEx::CreateSimpleSprite(_objUnAvailable->transform(), _depth++, "IconCoins");
  coins->SetRect(Rect(w / 2.f - 88.f, -h / 2.f + 3.f, 33.f, h - 6.f));
  _coins = coins;
  SetCellItemStatus(CellItemStatus::UnAvailable);
}

void PanelCellItem::CreateStarsAndStrip() {
  const float W = float(_widget->width()), H = float(_widget->height());
  engine::Widget* row = WidgetEx::CreateWidget(_widget->transform(), _depth++,
                                               Rect(-W / 2.f + 8.f, H / 2.f - 28.f, W - 16.f, 24.f));
  const float w = float(row->width());
  for (int i = 0; i < STAR_COUNT; ++i) {
    engine::UISprite* star = WidgetEx::CreateSimpleSprite(row->transform(), _depth++, "IconStar");
    star->SetDimensions(24, 24);
    // Star centres are 26 apart and each star is 24 wide, which leaves 2 between them.
    star->transform()->SetLocalPosition({-w / 2.f + 12.f + 26.f * float(i), 0.f, 0.f});
    _objStars[size_t(i)] = star;
  }
  constexpr float gap = PanelBase::_BORDER_GAP;
  _strip = WidgetEx::CreateWidget(_widget->transform(), _depth++,
                                  Rect(-W / 2.f + gap, -H / 2.f + 8.f, W - 2.f * gap, 32.f));
}

engine::Widget* PanelCellItem::CreateStatusGroup(const char* sprite, const char* caption) {
  engine::Widget* group = WidgetEx::CreateWidget(_strip->transform(), _depth++, WidgetEx::FullRect(_strip));
  const float w = float(_strip->width()), h = float(_strip->height());
  engine::UISprite* mark = WidgetEx::CreateSimpleSprite(group->transform(), _depth++, sprite, h);
  // Half the height stands in for half the width, so a square sprite ends up flush with the
  // strip's left edge.
  mark->transform()->SetLocalPosition({-w / 2.f + float(mark->height()) / 2.f, 0.f, 0.f});
  engine::UILabel* label =
      WidgetEx::CreateNormalLabel(group->transform(), _depth++, 20, WidgetEx::FullRect(group));
  WidgetEx::SetPivotInPlace(label, engine::Pivot::Right);
  label->SetAlignment(engine::UILabel::Alignment::Right);
  label->SetText(caption);
  return group;
}

void PanelCellItem::SetAttachedItemMeta(const WeaponMeta* item) {
  meta = item;
  if (!meta || !_widget) return;
  _icon->SetTexture(meta->icon);
  FitIcon(_icon, meta->icon ? meta->icon->width() : 0, meta->icon ? meta->icon->height() : 0,
          float(_widget->width()), float(_widget->height()));
  _labelPrice->SetText(std::to_string(meta->price));
  // Long prices push the coin to the left instead of running over it.
  const float w = float(_strip->width());
  // Needs the price text set first, since it is measured here. On a strip 200 wide a price 40 wide
  // leaves the coin's left edge at 12; one 70 wide moves it to -7, so the coin ends at 26, 4 short
  // of the price.
  const float left = std::min(w / 2.f - 88.f, w / 2.f - _labelPrice->printedSize().x - 4.f - 33.f);
  _coins->transform()->SetLocalPosition({left + 16.5f, _coins->transform()->localPosition().y, 0.f});
  ShowStars(_objStars, int(meta->rate));
}

void PanelCellItem::SetCellItemStatus(CellItemStatus status) {
  _status = status;
  // The groups may still be null, but a status set that early is lost when CreatePanelCell ends
  // with UnAvailable.
  if (_objEquiped) _objEquiped->sceneObject()->SetActive(status == CellItemStatus::Equiped);
  if (_objAvailable) _objAvailable->sceneObject()->SetActive(status == CellItemStatus::Available);
  if (_objUnAvailable) _objUnAvailable->sceneObject()->SetActive(status == CellItemStatus::UnAvailable);
}

void PanelCellItem::ShowStars(const std::array<engine::Widget*, STAR_COUNT>& stars, int rate) {
  for (int i = 0; i < STAR_COUNT; ++i)
    if (stars[size_t(i)]) stars[size_t(i)]->sceneObject()->SetActive(rate >= i);
}

void PanelCellItem::FitIcon(engine::Widget* icon, int textureWidth, int textureHeight, float w, float h) {
  const float boxW = w - 24.f, boxH = h - 64.f;
  // With no picture or no room the icon takes the box itself, at least 1 by 1, and the divisions
  // below never see a zero.
  if (textureWidth <= 0 || textureHeight <= 0 || boxW <= 0.f || boxH <= 0.f) {
    icon->SetDimensions(int(std::max(boxW, 1.f)), int(std::max(boxH, 1.f)));
    return;
  }
  const float tw = float(textureWidth), th = float(textureHeight);
  // The tighter side decides. In a 200 by 200 box a 100 by 200 picture stays 100 by 200, and a 400
  // by 100 one becomes 200 by 50.
  if (th / tw > boxH / boxW)
    icon->SetDimensions(int(std::lround(boxH * tw / th)), int(std::lround(boxH)));
  else
    icon->SetDimensions(int(std::lround(boxW)), int(std::lround(boxW * th / tw)));
}
