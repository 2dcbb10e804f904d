/*
 * Builds a bar with a background and title strip on the left and three buttons stacked in the same
 * place on the right, of which ShowOnly leaves at most one active. The SetItemAs... methods choose
 * that button and attach its click handler. A click acts on the item and then reports upwards:
 * Enclosing finds the page, and for a purchase the coin header, among the bar's ancestors, so the
 * bar keeps no pointer to either. InitPanelAction must run before any of the SetItemAs... methods,
 * since they use the buttons it creates.
 */
#include "ui/panels/PanelTabActionItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelTabPageWithAction.h"
#include "ui/panels/PanelWithCoins.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"

using engine::Rect;

namespace {

constexpr float GAP = PanelBase::_BORDER_GAP;
constexpr float SIDE = PanelBase::_BUTTON_WIDTH;

// Starts at `from` itself and climbs parent by parent, so the nearest match wins; null when no
// ancestor has the component.
template <class T>
T* Enclosing(engine::Transform* from) {
  for (engine::Transform* at = from; at; at = at->parent())
    if (auto* found = at->sceneObject()->GetComponent<T>()) return found;
  return nullptr;
}

void Refuse(const char* text) {
  VEAudioPlayer::PlayUIError();
  PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{text});
}

}  // namespace

void PanelTabActionItem::InitPanelAction(int depth, const Rect& rect) {
  PanelTabAction::InitPanelAction(depth, rect);
  const float W = float(_widget->width()), H = float(_widget->height());
  _background = WidgetEx::CreateSlicedSprite(_widget->transform(), _depth++, "PanelStyle34Alpha",
                                             Rect(-W / 2.f, -H / 2.f, W - SIDE, H));
  // The title strip takes the top 48 units and ends GAP short of the button column.
  engine::Widget* title = WidgetEx::CreateWidget(
      _widget->transform(), _depth++, Rect(-W / 2.f + GAP, H / 2.f - 48.f, W - GAP - (GAP + SIDE), 48.f));
  _labelName = WidgetEx::CreateNormalBoldLabel(title->transform(), _depth++, 28, WidgetEx::FullRect(title));
  WidgetEx::SetPivotInPlace(_labelName, engine::Pivot::Left);
  _labelName->SetAlignment(engine::UILabel::Alignment::Left);
  _labelName->SetColor(HexColors::hexToColor(HexColors::GREEN));
  const float tw = float(title->width());
  for (int i = 0; i < PanelCellItem::STAR_COUNT; ++i) {
    engine::UISprite* star = WidgetEx::CreateSimpleSprite(title->transform(), _depth++, "IconStar");
    star->SetDimensions(24, 24);
    // Stars run from the right edge leftwards, 24 wide in steps of 26: with a title 400 wide the
    // first sits at x 188, the second at 162.
    star->transform()->SetLocalPosition({tw / 2.f - 12.f - 26.f * float(i), 0.f, 0.f});
    _objStars[size_t(i)] = star;
  }
  const Rect place(W / 2.f - SIDE, -H / 2.f, SIDE, H);
  // All three buttons share `place`; they can overlap because ShowOnly activates no more than one.
  _buttonPurchase = WidgetEx::CreateButtonWithPrice(_widget->transform(), _depth, 0, place,
                                                    "PanelStyle4Alpha", "PanelStyle3Alpha");
  _depth += 3;
  // The price button's label is its last label.
  engine::UISprite* sprite = WidgetEx::ButtonSprite(_buttonPurchase);
  // Searched from the last child back, stopping at the first label met; `_labelPrice` stays null
  // if there is none, which SetAttachedItemMeta allows for.
  for (int i = sprite->transform()->childCount() - 1; i >= 0 && !_labelPrice; --i)
    _labelPrice = sprite->transform()->GetChild(i)->sceneObject()->GetComponent<engine::UILabel>();
  _buttonEquip = CreateStateButton(place, "IconDisabled", "[AAAAAA]UNUSED[-]");
  _buttonUnEquip = CreateStateButton(place, "IconEnabled", "[55FF55]EQUIPPED[-]");
  // The bar starts with no button showing until one of the SetItemAs... methods picks one.
  ShowOnly(nullptr);
}

// Uses three depths, for the button, its icon and its caption, then moves `_depth` past them:
// starting at 30 it takes 30, 31 and 32 and leaves 33 for the next element.
engine::UIButton* PanelTabActionItem::CreateStateButton(const Rect& rect, const char* sprite,
                                                        const char* caption) {
  engine::UIButton* button =
      WidgetEx::CreateButton(_widget->transform(), _depth, rect, "PanelStyle4Alpha", "PanelStyle3Alpha");
  engine::UISprite* bg = WidgetEx::ButtonSprite(button);
  WidgetEx::CreateSimpleSprite(bg->transform(), _depth + 1, sprite, 68.f, {0.f, 20.f});
  const float w = float(bg->width()), h = float(bg->height());
  engine::UILabel* label =
      WidgetEx::CreateNormalLabel(bg->transform(), _depth + 2, 26, Rect(-w / 2.f, -h / 2.f, w, 40.f));
  label->SetText(caption);
  _depth += 3;
  return button;
}

// Clears the handlers of all three buttons, so it must run before a new one is added; otherwise
// repeated calls for changing items would stack handlers and one click would act several times.
// Null hides every button.
void PanelTabActionItem::ShowOnly(engine::UIButton* button) {
  for (engine::UIButton* b : {_buttonPurchase, _buttonEquip, _buttonUnEquip}) {
    b->onClick.Clear();
    b->sceneObject()->SetActive(b == button);
  }
}

void PanelTabActionItem::SetAttachedItemMeta(const WeaponMeta* item) {
  // With no item, or before InitPanelAction, the bar keeps what it shows.
  if (!item || !_labelName) return;
  // The name is escaped before the colour is wrapped around it, so the wrapper's own codes do not
  // go through the escape.
  _labelName->SetText(HexColors::Wrap(HexColors::EscapeMarkup(item->name), HexColors::GREEN));
  PanelCellItem::ShowStars(_objStars, int(item->rate));
  if (_labelPrice) _labelPrice->SetText(std::to_string(item->price));
}

void PanelTabActionItem::RefreshEnclosingPage(const WeaponMeta* item) {
  // Does nothing when the bar is not inside a PanelTabPageWithAction; such bars rely on
  // OnItemUnequiped.
  if (auto* page = Enclosing<PanelTabPageWithAction>(transform())) page->RefreshItemsWithHighlighted(item);
}

void PanelTabActionItem::SetItemAsEquiped(const WeaponMeta* item, std::function<void()> action) {
  ShowOnly(_buttonUnEquip);
  if (!action) {
    _buttonUnEquip->onClick.Add([] { Refuse(CANNOT_UNEQUIP); });
    return;
  }
  // The action runs first so that the page refresh sees its result; the OnItemUnequiped hook comes
  // last. The handler keeps `item` as a plain pointer, so the item must outlive it.
  _buttonUnEquip->onClick.Add([this, item, action = std::move(action)] {
    VEAudioPlayer::PlayUIClick();
    action();
    RefreshEnclosingPage(item);
    OnItemUnequiped();
  });
}

void PanelTabActionItem::SetItemAsAvailable(const WeaponMeta* item, std::function<void()> action) {
  ShowOnly(_buttonEquip);
  if (!action) {
    _buttonEquip->onClick.Add([] { Refuse(CANNOT_EQUIP); });
    return;
  }
  // Same order as for taking out of use, but with no hook afterwards.
  _buttonEquip->onClick.Add([this, item, action = std::move(action)] {
    VEAudioPlayer::PlayUIClick();
    action();
    RefreshEnclosingPage(item);
  });
}

void PanelTabActionItem::SetItemAsUnAvailable(const WeaponMeta* item) {
  ShowOnly(_buttonPurchase);
  _buttonPurchase->onClick.Add([this, item] {
    VEAudioPlayer::PlayUIClick();
    if (!item) return;
    // The debit and the owned flag are one stored change: paid in full and owned, or neither.
    if (!const_cast<WeaponMeta*>(item)->Purchase()) {
      VEAudioPlayer::PlayUIError();
      return;
    }
    // Reached only after a successful purchase; the coin header is optional, and the page refresh
    // follows either way.
    if (auto* screen = Enclosing<PanelWithCoins>(transform())) screen->RefreshHeaderCoins();
    RefreshEnclosingPage(item);
  });
}

// Needs InitPanelAction first, as the label hangs on `_background`. The 48 matches the height of
// the title strip.
engine::UILabel* PanelTabActionItem::CreateInfoLabel() {
  engine::UILabel* label = WidgetEx::CreateNormalLabel(
      _background->transform(), _depth++, 26, WidgetEx::ShrinkRect(_background, GAP, GAP, 0.f, 48.f));
  WidgetEx::SetPivotInPlace(label, engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  label->SetColor(HexColors::hexToColor(HexColors::GREEN));
  return label;
}
