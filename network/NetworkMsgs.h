#pragma once

#include <string>
#include <utility>
#include <vector>

#include "network/NetworkMsgBytes.h"

// The master's relay batch: per sender identify, its state messages since the last batch, in arrival
// order. Entries keep insertion order; a decoded batch never holds a sender twice.
struct NetworkMsgs {
  using Entry = std::pair<std::string, std::vector<NetworkMsgBytes>>;

  std::vector<Entry> allMsgs;

  bool operator==(const NetworkMsgs&) const = default;
};
