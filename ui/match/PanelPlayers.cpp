/*
 * Gives the player list screens their common frame and leaves the list itself to the derived
 * class. DoInitPanel builds the header and the bottom bar, and a derived DoInitPanel adds its rows
 * after it. DoBeforeShown and the header's refresh button both go through the virtual
 * RefreshPlayers, so those rows must exist before the panel is shown.
 */
#include "ui/match/PanelPlayers.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "network/NetworkLobby.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

void PanelPlayers::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  SetHeaderPanel("Players", nullptr, "IconRefresh", [this] { RefreshPlayers(); });
  const float W = float(_rootWidget->width());
  engine::Widget* bar =
      WidgetEx::CreateWidget(_root, _depth++, WidgetEx::ShrinkBottom(_rootWidget, 0, 0, 0, _BOTTOM_HEIGHT));
  struct Entry {
    const char* icon;
    const char* caption;
  };
  const Entry entries[3] = {{"IconProfile", "[FFFF55]Profile[-]"},
                            {"IconSettings", "[FFFF55]Settings[-]"},
                            {"IconExit", "[FF5555]Exit[-]"}};
  const float h = float(bar->height());
  for (int i = 0; i < 3; ++i) {
    std::function<void()> action;
    if (i == 0) action = [this] { DoOpen("PanelProfile"); };
    if (i == 1) action = [this] { DoOpen("PanelSettings"); };
    if (i == 2) action = [this] { DoAskExit(); };
    // The buttons are a quarter of the bar wide and start a quarter left of its middle: with W =
    // 1000 they begin at -250, 0 and 250, and the last ends at the right edge, 500.
    engine::UIButton* button = WidgetEx::CreateButtonWithIconLabel(
        bar->transform(), _depth, Rect(-W / 4.f + float(i) * W / 4.f, -h / 2.f, W / 4.f, h),
        "PanelStyle7Alpha", "PanelStyle13Alpha", entries[i].icon, entries[i].caption, std::move(action));
    _depth += 3;
    // White, so the caption's own markup colours it.
    engine::UISprite* sprite = WidgetEx::ButtonSprite(button);
    for (int c = 0; c < sprite->transform()->childCount(); ++c)
      if (auto* label = sprite->transform()->GetChild(c)->sceneObject()->GetComponent<engine::UILabel>())
        label->SetColor(glm::vec4(1.f));
    _bottomButtons[size_t(i)] = button;
  }
}

void PanelPlayers::DoBeforeShown() {
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) local->fadeOut(true);
  RefreshPlayers();
}

void PanelPlayers::DoOpen(const char* screen) {
  // Looked up before hiding, so an unknown screen name leaves this panel open instead of closing
  // it with nothing to follow.
  if (!PanelsManager::GetUIPanel(screen)) return;
  HidePanel();
  PanelsManager::ShowUIPanel(screen, {this});
}

void PanelPlayers::DoAskExit() {
  // The handler captures nothing, so it does not depend on this panel when the answer comes.
  if (auto* ask = PanelsManager::ShowUIPanel<PanelPopupYesNo>(std::vector<std::string>{EXIT_QUESTION}))
    ask->OnButtonYes = [] { NetworkLobby::Disconnect(); };
}
