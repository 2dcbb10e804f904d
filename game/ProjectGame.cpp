#include "game/ProjectGame.h"

#include <sstream>
#include <vector>

#include "engine/core/Random.h"
#include "network/NetworkLobby.h"
#include "players/PlayersManager.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  if (text.empty()) parts.emplace_back();
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string ProjectGame::GetParameterToStartGame() {
  std::vector<PlayerProject*> players = PlayersManager::GetAllPlayers();
  for (int n = int(players.size()); n >= 2; --n)
    std::swap(players[size_t(engine::Random::Range(0, n))], players[size_t(n - 1)]);
  std::vector<std::string> team1, team2;
  for (size_t i = 0; i < players.size(); ++i) (i % 2 == 0 ? team1 : team2).push_back(players[i]->identify);
  return Join(team1, '\t') + "\n" + Join(team2, '\t');
}

void ProjectGame::SetParameterToStartGame(const std::string& text) {
  PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return;
  const std::vector<std::string> teams = Split(text, '\n');
  if (teams.size() == 2) {
    for (int team = 1; team <= 2 && local->teamId() == 0; ++team)
      for (const std::string& identify : Split(teams[size_t(team - 1)], '\t'))
        if (identify == local->identify) local->teamId(team);
  }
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
  if (text == "1" || text == "2") {
    local->teamId(text == "1" ? 1 : 2);
  } else {
    local->teamId(0);
    DoLeave();
    return;
  }
  if (onLocalPlayerBecomeActivated) onLocalPlayerBecomeActivated();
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
  if (startMatch) startMatch(*this);
}
