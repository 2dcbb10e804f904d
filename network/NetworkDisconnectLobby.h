#pragma once

#include "network/NetworkDisconnect.h"

// The lobby scene's reaction to a lost connection: back to the servers screen with a popup. An
// asked-for disconnection changes nothing here.
class NetworkDisconnectLobby : public NetworkDisconnect {
 public:
  engine::Routine OnDisconnect(bool byPlayer) override;
};
