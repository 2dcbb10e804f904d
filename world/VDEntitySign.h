#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/VDPositionI.h"

// A sign stored in the map.
struct VDEntitySign {
  uint8_t facing = 0;
  std::optional<VDPositionI> p;     // block position
  std::optional<std::string> text;  // lines separated by line feeds

  bool operator==(const VDEntitySign&) const = default;
};
