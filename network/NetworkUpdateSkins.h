#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/NetworkSkin.h"

// The user-made skins a player sends, one entry per model kind ("Player", "Cape"), in insertion order.
struct NetworkUpdateSkins {
  using Entry = std::pair<std::string, std::optional<NetworkSkin>>;

  std::vector<Entry> skins;

  bool operator==(const NetworkUpdateSkins&) const = default;
};
