// The match routine of ProjectGame: the round's start and end actions, the tick and the end phase.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "game/ProjectGame.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "network/NetworkRoom.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelsManager.h"

namespace {

// Clears a running flag when its routine ends or is stopped.
struct RunningFlag {
  bool& flag;
  explicit RunningFlag(bool& f) : flag(f) { flag = true; }
  ~RunningFlag() { flag = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

GameMode RoomMode() {
  return NetworkRoom::room ? NetworkRoom::room->mode : GameMode::Team;
}

bool HasKiller(const PlayerProject& player) {
  return player.killedByPlayerId && !player.killedByPlayerId->empty();
}

double Now() {
  return engine::Time::time();
}

}  // namespace

bool ProjectGame::PanelActive(const char* name) {
  const PanelBase* panel = PanelsManager::GetUIPanel(name);
  return panel != nullptr && panel->isShown();
}

void ProjectGame::ShowPanel(const char* name) {
  PanelsManager::ShowUIPanel(name);
}

engine::Routine ProjectGame::DoRunGameLogic() {
  RunningFlag running(_matchRunning);
  _roundStarted = false;
  co_await DoFadeToGameScene(false, [this] { DoRoundStart(); });
  // Without the match map the room has been left; the disconnection handling has the player.
  if (!_roundStarted || PlayersManager::localPlayer == nullptr) co_return;

  for (;;) {
    const PlayerProject* local = PlayersManager::localPlayer;
    if (local == nullptr || local->status != PlayerStatus::Playing || PanelActive(PANEL_SUMMARY)) break;
    co_await engine::Wait::Seconds(TICK);
    bool disconnected = false;
    if (!DoTick(disconnected)) {
      if (disconnected) co_return;
      break;
    }
  }
  co_await DoEndPhase();
}

bool ProjectGame::DoTick(bool& disconnected) {
  // The room is lost: no end phase, no return; the disconnection handling takes over.
  if (PanelActive(PANEL_DISCONNECTED) || !ServiceConnected()) {
    disconnected = true;
    return false;
  }
  PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return false;
  // The finished-match message may have come during the wait: a death or respawn now would hide the
  // summary it showed.
  if (local->status != PlayerStatus::Playing || PanelActive(PANEL_SUMMARY)) return false;

  // The master's win test ends the match for everyone, this tick's other steps included.
  if (local->isMaster()) {
    const std::optional<std::string> result = serverData().UpdateServerLogic();
    if (result && !result->empty()) {
      engine::Log::Info("ProjectGame", "The match is finished: " + *result + ".");
      if (sendFinished) {
        sendFinished(*result);
      } else {
        engine::Log::Warning("ProjectGame", "No message set sends the result.");
      }
      local->status = PlayerStatus::Idle;
      return false;
    }
  }

  if (RoomMode() == GameMode::Flag) DoRefreshFlags();

  // Falling out of the world: the player is its own killer. Its death counts for the other team on
  // this device (the master's own fall included) once, when the local player dies below; the others
  // count it from the next state.
  if (!local->isDead() && !HasKiller(*local) && local->position().y < 0.0f)
    local->killedByPlayerId = local->identify;

  // Death, then at a later tick the revival once the death screen has closed (without the screen,
  // after its countdown's length; after a bounded wait in any case).
  if (!local->isDead() && HasKiller(*local)) {
    local->isDead(true);
    ++local->matchBeKills;
    if (PanelProfile::beKills) PanelProfile::beKills->Value(PanelProfile::beKills->Value() + 1);
    PanelsManager::HideAllUIPanels();
    ShowPanel(PANEL_DEAD);
    _deadSince = Now();
  } else if (local->isDead()) {
    const double dead = Now() - _deadSince;
    const bool screenDone = PanelsManager::GetUIPanel(PANEL_DEAD) != nullptr ? !PanelActive(PANEL_DEAD)
                                                                             : dead >= DEAD_SCREEN_SECONDS;
    if (screenDone || dead >= DEAD_WAIT_LIMIT) {
      if (ProjectLocalPlayer* player = ProjectLocalPlayer::instance()) player->ResetPlayerForReSpwan();
      // What the loop relies on after the revival: alive, without a killer.
      local->isDead(false);
      local->killedByPlayerId.reset();
      PanelsManager::HideAllUIPanels();
      ShowPanel(PANEL_HUD);
    }
  }
  return true;
}

engine::Routine ProjectGame::DoEndPhase() {
  if (PlayerProject* local = PlayersManager::localPlayer) local->status = PlayerStatus::Idle;
  RunningFlag ending(_inEndPhase);
  // The summary comes with the finished-match message and closes after its countdown; neither wait
  // is endless, so a device without the screen (or whose message was lost) goes back all the same. The
  // next match's split, should it come first, ends them.
  double since = Now();
  while (!PanelActive(PANEL_SUMMARY) && Now() - since < SUMMARY_APPEAR_LIMIT && !_pendingSplit) {
    co_await engine::Wait::NextFrame();
    if (!ServiceConnected()) co_return;
  }
  since = Now();
  while (PanelActive(PANEL_SUMMARY) && Now() - since < SUMMARY_CLOSE_LIMIT && !_pendingSplit) {
    co_await engine::Wait::NextFrame();
    if (!ServiceConnected()) co_return;
  }
  co_await DoFadeToHallScene([this] { DoRoundEnd(); });
}

void ProjectGame::DoRoundStart() {
  _roundStarted = true;
  if (RoomMode() == GameMode::Flag) DoPlaceBanners();
  serverData().ResetServerData();
  if (ProjectLocalPlayer* player = ProjectLocalPlayer::instance()) player->ResetPlayerForNewGame();
  // What the loop relies on after the new-game reset.
  if (PlayerProject* local = PlayersManager::localPlayer) local->status = PlayerStatus::Playing;
  ShowPanel(PANEL_TEAMS);
}

void ProjectGame::DoRoundEnd() {
  serverData().ResetServerData();
  if (ProjectLocalPlayer* player = ProjectLocalPlayer::instance()) {
    player->RefreshBanner(std::nullopt);  // a carrier's flag does not follow it into the hall
    player->ResetPlayerForFinishGame();
  }
  if (PlayerProject* local = PlayersManager::localPlayer) local->teamId(0);
  DoReleaseBanners();
  DoStopFlagEffects();
}

void ProjectGame::OnDestroy() {
  // A room left in the middle of a match takes its flags with it.
  DoReleaseBanners();
  BaseGame::OnDestroy();
}
