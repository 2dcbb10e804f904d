#pragma once

#include "world/Vector3i.h"

// The drifting cloud layer, laid over the map shown.
class IClouds {
 public:
  virtual ~IClouds() = default;
  // Centres the layer over the box (grid coordinates) at max.y + 125.
  virtual void SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock) = 0;
};
