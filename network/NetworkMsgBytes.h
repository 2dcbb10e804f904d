#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// One encoded NetworkMsg, relayed as received without being decoded.
struct NetworkMsgBytes {
  std::optional<std::vector<uint8_t>> bytes;

  bool operator==(const NetworkMsgBytes&) const = default;
};
