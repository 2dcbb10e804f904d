#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/VDPositionF.h"
#include "world/VDPositionI.h"

// A painting stored in the map.
struct VDEntityPainting {
  uint8_t facing = 0;
  std::optional<VDPositionI> p;       // block position
  std::optional<VDPositionF> pf;      // model position
  std::optional<std::string> motive;  // key of the painting table

  bool operator==(const VDEntityPainting&) const = default;
};
