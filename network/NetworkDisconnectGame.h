#pragma once

#include "network/NetworkDisconnect.h"

// The game scene's reaction to leaving the rooms service: a five-second notice when the connection
// was lost, then the players and the room's map are torn down and the lobby scene loads.
class NetworkDisconnectGame : public NetworkDisconnect {
 public:
  static constexpr int DISCONNECT_TIME = 5;  // seconds of notice

  engine::Routine OnDisconnect(bool byPlayer) override;
};
