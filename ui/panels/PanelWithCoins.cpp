/*
 * Turns the header's right button into a display of the coin balance and offers a payment that
 * keeps it current. The label holds no balance of its own: its text is read anew from StoreManager
 * on each refresh.
 */
#include "ui/panels/PanelWithCoins.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/settings/StoreManager.h"
#include "ui/panels/WidgetEx.h"

void PanelWithCoins::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  engine::UISprite* bg = WidgetEx::ButtonSprite(_buttonNext);
  engine::UISprite* icon = WidgetEx::CreateSimpleSprite(bg->transform(), bg->depth() + 2, "IconCoins");
  icon->transform()->SetLocalPosition({-57.f, 0.f, 0.f});
  WidgetEx::SetDimensions(icon, 40, 38);
  _labelCoins = WidgetEx::CreateNormalLabel(bg->transform(), bg->depth() + 2, 28,
                                            WidgetEx::ShrinkRect(bg, 54.f, _PANEL_BORDER, 0.f, 0.f));
  _labelCoins->SetColor(HexColors::hexToColor(HexColors::YELLOW));
}

void PanelWithCoins::DoBeforeShown() {
  RefreshHeaderCoins();
}

void PanelWithCoins::SetHeaderPanel(const std::string& title, std::function<void()> onPrev) {
  // The empty icon makes the base leave the right button without icon and click action.
  PanelWithHeader::SetHeaderPanel(title, std::move(onPrev), "", nullptr);
}

void PanelWithCoins::RefreshHeaderCoins() {
  if (_labelCoins) _labelCoins->SetText(std::to_string(StoreManager::GetCoins()));
}

// The label is refreshed before onSuccess, so the callback already sees the new balance on screen.
// An empty onSuccess is allowed.
bool PanelWithCoins::TryToPurchase(int coins, const std::function<void()>& onSuccess) {
  if (!StoreManager::DebitCoins(coins)) return false;
  RefreshHeaderCoins();
  if (onSuccess) onSuccess();
  return true;
}
