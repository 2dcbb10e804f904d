#pragma once

#include "players/ServerData.h"

// The round state of this device: one for the whole process, across rooms and matches. The match
// routine resets and runs it; the players count deaths into it and take the master's snapshots.
class MatchRound {
 public:
  static ServerData& serverData() {
    static ServerData data;
    return data;
  }
};
