/*
 * Matches a player's identity against the current master's name and returns team and status to
 * their defaults.
 */
#include "players/PlayerNetwork.h"

bool PlayerNetwork::isMaster() const {
  if (!masterClientName) return false;
  const std::optional<std::string> master = masterClientName();
  return master.has_value() && *master == identify;
}

void PlayerNetwork::CleanVEComponent() {
  PlayerBase::CleanVEComponent();
  _teamId = 0;
  status = PlayerStatus::Invalid;
}
