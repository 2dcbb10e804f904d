#pragma once

#include <cstdint>

// An integer position in the map format.
struct VDPositionI {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  bool operator==(const VDPositionI&) const = default;
};
