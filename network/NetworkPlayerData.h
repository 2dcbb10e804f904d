#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a player announces of itself on joining a room.
struct NetworkPlayerData {
  std::optional<std::string> nickName;
  std::optional<std::string> skin;
  std::optional<std::vector<uint8_t>> skinData;  // PNG, only for a user-made skin
  std::optional<std::string> capeSkin;
  std::optional<std::vector<uint8_t>> capeSkinData;  // PNG, only for a user-made cape

  bool operator==(const NetworkPlayerData&) const = default;
};
