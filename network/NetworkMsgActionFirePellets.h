#pragma once

#include <vector>

#include "network/NetworkMsgActionFireNormal.h"

// One shot of several pellets. On the wire each pellet is a whole FireNormal action.
struct NetworkMsgActionFirePellets {
  std::vector<NetworkMsgActionFireNormal> pellets;

  bool operator==(const NetworkMsgActionFirePellets&) const = default;
};
