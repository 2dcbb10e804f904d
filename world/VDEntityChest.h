#pragma once

#include <cstdint>
#include <optional>

#include "world/VDPositionI.h"

// A chest stored in the map.
struct VDEntityChest {
  uint8_t facing = 0;
  std::optional<VDPositionI> p;  // block position

  bool operator==(const VDEntityChest&) const = default;
};
