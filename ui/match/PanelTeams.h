#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "ui/panels/PanelBase.h"

namespace engine {
class UIButton;
class UISprite;
class Widget;
}  // namespace engine

// The announcement of the teams at the start of every match: the player's own team emblem, both team
// lists side by side (following the room every 0.5 s) and a full-width start button that closes it and
// shows the head-up display. The game view behind it is blurred.
class PanelTeams : public PanelBase {
 public:
  static constexpr float REFRESH_INTERVAL = 0.5f;
  static constexpr const char* START_TEXT = "[FFFF55]Start Battle![-]";
  static constexpr const char* PANEL_HUD = "PanelHUD";

  // The two-column list of both teams on the area given: rebuilt on every show, updated in place while
  // shown. The players lists provide it; the start-up sets the maker. Unset, the area stays empty.
  struct TeamsList {
    std::function<void()> refreshPlayers;
    std::function<void()> updatePlayers;
  };
  static inline std::function<TeamsList(engine::Widget* area)> makeTeamsList;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Updates the lists every `interval` seconds while the panel is shown.
  engine::Routine DoRefreshPlayersInTime(float interval);
  // The start button: closes the panel at once and shows the head-up display.
  void OnButtonStart();

  engine::UISprite* spriteHeader() const { return _spriteHeader; }
  engine::Widget* teamsArea() const { return _teamsArea; }
  engine::UIButton* buttonStart() const { return _buttonStart; }

 private:
  // The list is made on first need, since the start-up sets its maker after the panels are built.
  void MakeTeamsList();

  engine::UISprite* _spriteHeader = nullptr;
  engine::Widget* _teamsArea = nullptr;
  engine::UIButton* _buttonStart = nullptr;
  TeamsList _teams;
  bool _teamsMade = false;
};
