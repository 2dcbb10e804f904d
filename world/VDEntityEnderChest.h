#pragma once

#include <cstdint>
#include <optional>

#include "world/VDPositionI.h"

// An ender chest stored in the map.
struct VDEntityEnderChest {
  uint8_t facing = 0;
  std::optional<VDPositionI> p;  // block position

  bool operator==(const VDEntityEnderChest&) const = default;
};
