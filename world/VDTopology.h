#pragma once

#include <cstdint>
#include <optional>

#include "world/VDPositionI.h"

// One run of mesh vertices belonging to one face or shape of one cell.
struct VDTopology {
  uint8_t type = 0;    // BlockTopologyType
  uint16_t count = 0;  // vertices in the run
  bool onFace = false;
  std::optional<VDPositionI> p;  // the cell inside the chunk

  bool operator==(const VDTopology&) const = default;
};
