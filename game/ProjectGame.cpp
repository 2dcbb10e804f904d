#include "game/ProjectGame.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "match/MatchRound.h"
#include "network/NetworkLobby.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"

namespace {

constexpr char TEAM_SEPARATOR = '\n';
constexpr char PLAYER_SEPARATOR = '\t';

// The pieces between separators: "a\tb\t" gives "a", "b" and "", as the sender wrote them.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// An identity that can stand in a split: one a separator would cut or merge could make every
// receiver read a wrong split, so such a player gets no team.
bool Listable(const std::string& identify) {
  return !identify.empty() && identify.find(TEAM_SEPARATOR) == std::string::npos &&
         identify.find(PLAYER_SEPARATOR) == std::string::npos;
}

}  // namespace

ServerData& ProjectGame::serverData() {
  return MatchRound::serverData();
}

std::string ProjectGame::GetParameterToStartGame() {
  std::vector<PlayerProject*> players = PlayersManager::GetAllPlayers();
  for (int n = int(players.size()); n >= 2; --n)
    std::swap(players[size_t(engine::Random::Range(0, n))], players[size_t(n - 1)]);
  std::string teams[2];
  for (size_t i = 0; i < players.size(); ++i) {
    const std::string& identify = players[i]->identify;
    if (!Listable(identify)) {
      engine::Log::Warning("ProjectGame", "A player whose identity holds a separator gets no team.");
      continue;
    }
    teams[i % 2] += identify + PLAYER_SEPARATOR;
  }
  return teams[0] + TEAM_SEPARATOR + teams[1];
}

int ProjectGame::TeamInSplit(const std::string& text, const std::string& identify) {
  if (!Listable(identify)) return 0;
  const std::vector<std::string> teams = Split(text, TEAM_SEPARATOR);
  if (teams.size() != 2) return 0;
  for (int team = 1; team <= 2; ++team)
    for (const std::string& listed : Split(teams[size_t(team - 1)], PLAYER_SEPARATOR))
      if (listed == identify) return team;
  return 0;
}

int ProjectGame::TeamOfText(const std::string& text) {
  return text == "1" ? 1 : text == "2" ? 2 : 0;
}

void ProjectGame::SetParameterToStartGame(const std::string& text) {
  PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return;
  if (_matchRunning) {
    // The next match, while this device still ends the last one: back to the hall first.
    if (_inEndPhase) {
      _pendingSplit = text;
      return;
    }
    // A second start of the running match changes nothing.
    engine::Log::Warning("ProjectGame", "A match start while the match runs is ignored.");
    return;
  }
  // The team comes from this split alone, never from an earlier match.
  local->teamId(TeamInSplit(text, local->identify));
  if (local->teamId() != 0) {
    DoStartMatch();
  } else {
    DoLeave();
  }
}

std::string ProjectGame::GetParameterToStartGameNewPlayer(const std::string& /*identify*/) {
  const size_t team1 =
      PlayersManager::GetPlayersWhere([](const PlayerProject& p) { return p.teamId() == 1; }).size();
  const size_t team2 =
      PlayersManager::GetPlayersWhere([](const PlayerProject& p) { return p.teamId() == 2; }).size();
  if (team1 < team2) return "1";
  if (team2 < team1) return "2";
  return engine::Random::value() > 0.5f ? "2" : "1";
}

void ProjectGame::SetParameterToStartGameNewPlayer(const std::string& text) {
  PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return;
  if (_matchRunning) {
    engine::Log::Warning("ProjectGame", "A late join's team while the match runs is ignored.");
    return;
  }
  local->teamId(TeamOfText(text));
  if (local->teamId() == 0) {
    DoLeave();
    return;
  }
  if (onLocalPlayerBecomeActivated) {
    onLocalPlayerBecomeActivated();
  } else if (auto* player = dynamic_cast<LocalPlayer*>(local)) {
    player->OnLocalPlayerBecomeActivated();
  }
  DoStartMatch();
}

void ProjectGame::DoLeave() {
  if (leaveRoom) {
    leaveRoom();
  } else {
    NetworkLobby::Disconnect();
  }
}

void ProjectGame::DoStartMatch() {
  // Marked at once, so a second start in the same frame is refused too.
  _matchRunning = true;
  if (!StartRoutine(DoRunGameLogic())) _matchRunning = false;
}

void ProjectGame::Update() {
  if (_matchRunning || !_pendingSplit) return;
  const std::string split = std::move(*_pendingSplit);
  _pendingSplit.reset();
  SetParameterToStartGame(split);
}

bool ProjectGame::ServiceConnected() const {
  return serviceConnected ? serviceConnected() : NetworkLobby::isConnected();
}
