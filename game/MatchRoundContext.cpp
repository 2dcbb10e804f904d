/*
 * Answers the round logic by copying live players into plain records at each look-up, and passes
 * sounds and messages on. The records are mutable because the const look-ups refresh them in
 * place. A caller may therefore keep a pointer between look-ups, but its values change with the
 * next one.
 */
#include "game/MatchRoundContext.h"

#include <algorithm>

#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworkRoom.h"
#include "players/PlayersManager.h"

MatchRoundContext& MatchRoundContext::instance() {
  static MatchRoundContext context;
  return context;
}

// For example, 5 gives 15, 20 stays 20 and 90 gives 30.
int MatchRoundContext::ClampRoundMinutes(int minutes) {
  return std::clamp(minutes, MIN_ROUND_MINUTES, MAX_ROUND_MINUTES);
}

void MatchRoundContext::Fill(RoundPlayer& record, const PlayerProject& player) {
  record.identify = player.identify;
  record.teamId = player.teamId();
  record.nickName = player.nickName.value_or(std::string());
  record.matchKills = player.matchKills;
  record.matchBeKills = player.matchBeKills;
  record.isDead = player.isDead();
  record.position = player.position();
}

const RoundPlayer* MatchRoundContext::localPlayer() const {
  const PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr) return nullptr;
  Fill(_local, *local);
  return &_local;
}

std::vector<const RoundPlayer*> MatchRoundContext::remotePlayers() const {
  std::vector<const RoundPlayer*> records;
  records.reserve(PlayersManager::remotePlayers.size());
  // Records of players no longer registered go; those of the others are kept and refreshed.
  std::erase_if(_remotes, [](const auto& entry) {
    // Records are keyed by the player's address, so the search compares registered values, not the
    // registry's keys.
    return std::none_of(PlayersManager::remotePlayers.begin(), PlayersManager::remotePlayers.end(),
                        [&](const auto& registered) { return registered.second == entry.first; });
  });
  for (const auto& entry : PlayersManager::remotePlayers) {
    const PlayerProject* proxy = entry.second;
    if (proxy == nullptr) continue;
    // A player seen for the first time gets an empty slot, filled on the next line; a known one
    // keeps its record's address.
    std::unique_ptr<RoundPlayer>& record = _remotes[proxy];
    if (!record) record = std::make_unique<RoundPlayer>();
    Fill(*record, *proxy);
    records.push_back(record.get());
  }
  return records;
}

int MatchRoundContext::roomTime() const {
  return ClampRoundMinutes(NetworkRoom::room ? NetworkRoom::room->time : MIN_ROUND_MINUTES);
}

GameMode MatchRoundContext::roomMode() const {
  return NetworkRoom::room ? NetworkRoom::room->mode : GameMode::Team;
}

void MatchRoundContext::Play2DSound(const std::string& sound) {
  VEAudioPlayer::Play2DSound(sound);
}

void MatchRoundContext::AddSystemMessage(const std::string& message) {
  if (PlayersManager::addSystemMessage) PlayersManager::addSystemMessage(message);
}

// Pointers from remotePlayers() dangle after this; the one from localPlayer() stays valid but
// reads default values until the next look-up.
void MatchRoundContext::Reset() {
  _local = {};
  _remotes.clear();
}
