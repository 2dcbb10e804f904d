#pragma once

#include <functional>
#include <optional>
#include <string>

#include "players/PlayerBase.h"
#include "players/PlayerStatus.h"

// The network layer of a player: who it is, its team, ping, match status and the sender clock.
class PlayerNetwork : public PlayerBase {
 public:
  std::string identify;
  int ping = 0;
  PlayerStatus status = PlayerStatus::Invalid;
  float _lapsedTime = 0.0f;

  // The rooms service's master client name, none without a master; the network layer sets it.
  static inline std::function<std::optional<std::string>()> masterClientName;

  // 0 none, 1 Tavors, 2 Skells.
  int teamId() const override { return _teamId; }
  void teamId(int value) { _teamId = value; }
  bool isMaster() const;

  void CleanVEComponent() override;

 private:
  int _teamId = 0;
};
