#include "ui/match/PanelPlayersGame.h"

#include "ui/match/PanelPlayersTeam.h"
#include "ui/panels/WidgetEx.h"

void PanelPlayersGame::DoInitPanel() {
  PanelPlayers::DoInitPanel();
  _teams = WidgetEx::CreateWidget<PanelPlayersTeam>(
      _root, _depth, WidgetEx::ShrinkRect(_rootWidget, 0, 0, _BOTTOM_HEIGHT, _HEADER_HEIGHT));
  _teams->InitVEComponent();
  _depth += 1000;  // the team lists keep their own counter from here
}

void PanelPlayersGame::RefreshPlayers() {
  _teams->RefreshPlayers();
}
