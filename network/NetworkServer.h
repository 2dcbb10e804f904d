#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A device's copy of the round state, carried in every state message; receivers take the master's.
struct NetworkServer {
  int32_t gameTimeLeft = 0;  // whole seconds left on the match clock
  int32_t tavorsKills = 0;
  int32_t skellsKills = 0;
  std::optional<std::string> tavorsFlagCarrier;  // identify of the carrier of the first team's flag
  std::optional<std::string> skellsFlagCarrier;
  std::optional<std::string> bombCarrier;  // never set by this game
  float bombExpLeftTime = 0.0f;            // never set by this game

  bool operator==(const NetworkServer&) const = default;
};
