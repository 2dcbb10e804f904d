#pragma once

#include "players/RemotePlayer.h"

// The proxy of another device's player in a match: its state applied from each message, its actions
// replayed on the sender's clock, its kills counted.
class ProjectRemotePlayer : public RemotePlayer {
 public:
  // The sender's lifetime statistics, copied from its state messages.
  int kills = 0;
  int beKills = 0;
  int wins = 0;
  int loses = 0;

  void SetNetworkMsg(const NetworkMsg& msg) override;
};
