/*
 * Shows the team announcement and keeps its player lists current while it is up. The layout is
 * built once, and each show picks the emblem, rebuilds the lists and starts a timed routine that
 * updates them until the panel is hidden. The lists themselves come through the callbacks returned
 * by makeTeamsList.
 */
#include "ui/match/PanelTeams.h"

#include "engine/core/Wait.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

namespace {

constexpr float HEADER_CENTRE_Y = 324.f;

}  // namespace

void PanelTeams::DoInitPanel() {
  PanelBase::DoInitPanel();
  const float w = VEConfiguration::ScreenWidthF();
  _spriteHeader =
      WidgetEx::CreateSimpleSprite(_root, _depth++, "IconTeamTavors", 0.f, {0.f, HEADER_CENTRE_Y});
  // Spans y from -264 to 264, which puts the emblem's centre 60 above its top edge.
  engine::Widget* content = WidgetEx::CreateWidget(_root, _depth++, {-w / 2, -264, w, 528});
  _teamsArea = WidgetEx::CreateWidget(content->transform(), _depth++,
                                      WidgetEx::ShrinkRect(content, 0, 0, _BUTTON_HEIGHT, 0));
  _buttonStart = WidgetEx::CreateButton(content->transform(), _depth++,
                                        WidgetEx::ShrinkBottom(content, 0, 0, 0, _BUTTON_HEIGHT),
                                        "PanelStyle4Alpha", "PanelStyle44Alpha");
  WidgetEx::CreateButtonLabel(_buttonStart)->SetText(START_TEXT);
  _depth++;
  _buttonStart->onClick.Add([this] { OnButtonStart(); });
  MakeTeamsList();
}

void PanelTeams::MakeTeamsList() {
  // The flag is set only after a maker has run, so while the maker is unset each show tries again.
  if (_teamsMade || !makeTeamsList) return;
  _teams = makeTeamsList(_teamsArea);
  _teamsMade = true;
}

void PanelTeams::DoBeforeShown() {
  PlayerProject* local = PlayersManager::localPlayer;
  // A null local player passes through the cast as null and is skipped.
  if (auto* player = dynamic_cast<LocalPlayer*>(local)) player->fadeOut(true);
  // Any team other than 1, and a missing local player too, gets the Skells emblem.
  _spriteHeader->SetSpriteName(local != nullptr && local->teamId() == 1 ? "IconTeamTavors"
                                                                        : "IconTeamSkells");
  _spriteHeader->MakePixelPerfect();
  _spriteHeader->transform()->SetLocalPosition({0.f, HEADER_CENTRE_Y, 0.f});
  MakeTeamsList();
  if (_teams.refreshPlayers) _teams.refreshPlayers();
  // ShowThisPanel activates the object before calling DoBeforeShown, so the routine's first
  // isShown check holds.
  StartRoutine(DoRefreshPlayersInTime(REFRESH_INTERVAL));
}

engine::Routine PanelTeams::DoRefreshPlayersInTime(float interval) {
  // Hiding the panel stops this routine; the check keeps it finite should it be started otherwise.
  while (isShown()) {
    co_await engine::Wait::Seconds(interval);
    // The panel may have been hidden during the wait.
    if (!isShown()) break;
    if (_teams.updatePlayers) _teams.updatePlayers();
  }
}

void PanelTeams::OnButtonStart() {
  HidePanel();
  PanelsManager::ShowUIPanel(PANEL_HUD);
}
