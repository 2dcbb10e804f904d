/*
 * Splits a rectangle into a strip of tab buttons and a body, and keeps one page of the body active
 * at a time. Creating a tab takes two steps, with the page itself built between them: the first
 * makes the button and its two looks, the second records the page, adds caption or icon and
 * connects the click. Clicks and index calls all end in ShowTabPage, which switches pages and
 * button looks together. The strip must be set up before a tab is created.
 */
#include "ui/panels/PanelTabPages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {
constexpr float CAPTION_HEIGHT = 38.f;
}

engine::Transform* PanelTabPages::WidgetTransform(engine::Widget* w) {
  return w->transform();
}

// The strip takes btnSize from the chosen side of rect and the body gets the remainder, so the two
// never overlap.
void PanelTabPages::InitPanelTabPages(const Rect& rect, TabButtonsAlignment alignment, float btnSize) {
  _btnsAlignment = alignment;
  engine::Widget* container = WidgetEx::CreateWidget(transform(), _depth++, rect);
  Rect strip, body;
  switch (alignment) {
    case TabButtonsAlignment::Left:
      strip = WidgetEx::ShrinkLeft(container, 0, btnSize, 0, 0);
      body = WidgetEx::ShrinkRect(container, btnSize, 0, 0, 0);
      break;
    case TabButtonsAlignment::Right:
      strip = WidgetEx::ShrinkRight(container, btnSize, 0, 0, 0);
      body = WidgetEx::ShrinkRect(container, 0, btnSize, 0, 0);
      break;
    case TabButtonsAlignment::Top:
      strip = WidgetEx::ShrinkTop(container, 0, 0, btnSize, 0);
      body = WidgetEx::ShrinkRect(container, 0, 0, 0, btnSize);
      break;
    case TabButtonsAlignment::Bottom:
      strip = WidgetEx::ShrinkBottom(container, 0, 0, 0, btnSize);
      body = WidgetEx::ShrinkRect(container, 0, 0, btnSize, 0);
      break;
    default:
      // Leaves strip and body null, which makes later tab creation yield no button and no page.
      return;
  }
  _widgetBtns = WidgetEx::CreateWidget(container->transform(), _depth++, strip);
  _widgetBody = WidgetEx::CreateWidget(container->transform(), _depth++, body);
}

Rect PanelTabPages::BodyRect() const {
  return WidgetEx::FullRect(_widgetBody);
}

// Makes the button with its normal and active sprites and returns the rectangle for the page's
// content. Without a strip or body it returns an empty rectangle and leaves *button as it was.
Rect PanelTabPages::DoCreateTabButton(int index, int total, const std::string& bg, const std::string& fg,
                                      const std::string& cg, engine::UIButton** button) {
  if (!_widgetBtns || !_widgetBody) return {};
  const bool side =
      _btnsAlignment == TabButtonsAlignment::Left || _btnsAlignment == TabButtonsAlignment::Right;
  // Tabs share the strip's longer side equally. With 4 tabs on a side strip 600 high each gets
  // 150, and index 1 leaves 150 free above it and 300 below. Index 0 is thus the topmost tab, or
  // the leftmost one on a top or bottom strip.
  const float longer = float(std::max(_widgetBtns->width(), _widgetBtns->height()));
  // No tabs at all would divide by zero: one tab then takes the whole strip.
  const float each = longer / float(std::max(total, 1));
  const float before = float(index) * each;
  const float after = float(std::max(total, 1) - 1 - index) * each;
  Rect rect = side ? WidgetEx::ShrinkRect(_widgetBtns, 0, 0, after, before)
                   : WidgetEx::ShrinkRect(_widgetBtns, before, after, 0, 0);
  if (!side) {
    if (bg == "PanelStyle19") {
      rect.width += 39.f;
    } else if (bg == "PanelStyle20") {
      rect.x -= 4.f;
      rect.width += 47.f;
    }
  }
  *button = WidgetEx::CreateButton(_widgetBtns->transform(), _depth++, rect);
  engine::UISprite* normal = WidgetEx::ButtonSprite(*button);
  normal->SetSpriteName(bg);
  (*button)->SetPressedSprite("");
  (*button)->SetTweenTarget(normal);
  const Rect full = WidgetEx::FullRect(normal);
  // The active look is a child of the normal one and reaches 6 units further left.
  engine::UISprite* active = WidgetEx::CreateSlicedSprite(
      normal->transform(), _depth++, fg, Rect(full.x - 6.f, full.y, full.width + 6.f, full.height));
  // Held here until DoFinishTabButton files them under the page, which does not exist yet.
  _pendingSprites = {normal, active};
  Rect content = BodyRect();
  // A page with a background gets a border on three sides; the side facing away from the tabs
  // stays flush. Other pages use the whole body.
  if (!cg.empty() && _btnsAlignment == TabButtonsAlignment::Left) {
    content = WidgetEx::ShrinkRect(_widgetBody, PanelBase::_PANEL_BORDER, 0, PanelBase::_PANEL_BORDER,
                                   PanelBase::_PANEL_BORDER);
  } else if (!cg.empty() && _btnsAlignment == TabButtonsAlignment::Right) {
    content = WidgetEx::ShrinkRect(_widgetBody, 0, PanelBase::_PANEL_BORDER, PanelBase::_PANEL_BORDER,
                                   PanelBase::_PANEL_BORDER);
  }
  return content;
}

void PanelTabPages::DoFinishTabButton(PanelTabPage* page, engine::UIButton* button, const std::string& icon,
                                      const std::string& label, float scale) {
  // The list follows the order of creation, not the index that placed the button, so tabs must be
  // created from index 0 upwards for ShowTabPageIndex to match what is on screen.
  _tabPagesList.push_back(page);
  _tabPageButtons[page] = _pendingSprites;
  engine::UISprite* normal = _pendingSprites[0];
  engine::UISprite* active = _pendingSprites[1];
  const Rect full = WidgetEx::FullRect(normal);
  if (icon.empty()) {
    engine::UILabel* caption = WidgetEx::CreateNormalLabel(normal->transform(), _depth++, 24, full);
    caption->SetColor(HexColors::hexToColor(HexColors::YELLOW));
    caption->SetText(label);
  } else {
    WidgetEx::CreateNormalLabel(normal->transform(), _depth++, 24,
                                WidgetEx::ShrinkBottom(normal, 0, 0, 0, CAPTION_HEIGHT))
        ->SetText(label);
    // The icon is sized from the smaller free side above the caption. With a gap of 10, a button
    // 120 by 150 would leave min(100, 92) = 92, which scale 1 turns into 119.6. The lower limit of
    // 1 keeps tiny buttons from giving a zero or negative size.
    const int room = std::min(int(full.width) - 2 * PanelBase::_BORDER_GAP,
                              int(full.height - CAPTION_HEIGHT) - 2 * PanelBase::_BORDER_GAP);
    engine::UISprite* sprite =
        WidgetEx::CreateSimpleSprite(normal->transform(), _depth++, icon, 0.f, {0.f, CAPTION_HEIGHT / 2.f});
    WidgetEx::ResizeSimpleSprite(sprite, scale * 1.3f * float(std::max(room, 1)));
  }
  button->onClick.Add([this, page, active] {
    // A visible active look means this page is already shown, so a second tap neither plays the
    // sound nor restarts the page.
    if (active->sceneObject()->activeSelf()) return;
    VEAudioPlayer::PlayUITab();
    ShowTabPage(page);
  });
}

int PanelTabPages::GetActivedTabPageIndex() const {
  for (size_t i = 0; i < _tabPagesList.size(); ++i)
    if (_tabPagesList[i]->sceneObject()->activeSelf()) return int(i);
  return -1;
}

void PanelTabPages::ShowFirstTabPage() {
  ShowTabPageIndex(0);
}

void PanelTabPages::ShowTabPageIndex(int index) {
  if (index >= 0 && index < GetTabPagesCount()) ShowTabPage(_tabPagesList[size_t(index)]);
}

// Null hides every page. A page hears OnBecomeInactive while still active and OnBecomeActive once
// active again, so showing the current page anew runs both hooks.
void PanelTabPages::ShowTabPage(PanelTabPage* page) {
  for (PanelTabPage* each : _tabPagesList) {
    if (each->sceneObject()->activeSelf()) each->OnBecomeInactive();
    each->sceneObject()->SetActive(false);
  }
  // The active look is drawn over the normal one, so showing it hides the normal look.
  for (auto& [owner, sprites] : _tabPageButtons) sprites[1]->sceneObject()->SetActive(false);
  if (!page) return;
  page->sceneObject()->SetActive(true);
  const auto found = _tabPageButtons.find(page);
  if (found != _tabPageButtons.end()) found->second[1]->sceneObject()->SetActive(true);
  page->OnBecomeActive();
}

// An index outside the list, negative ones included, throws std::out_of_range.
engine::UISprite* PanelTabPages::activeSprite(int index) const {
  return _tabPageButtons.at(_tabPagesList.at(size_t(index)))[1];
}
