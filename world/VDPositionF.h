#pragma once

// A float position in the map format.
struct VDPositionF {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const VDPositionF&) const = default;
};
