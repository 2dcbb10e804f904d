#pragma once

#include "world/Vector3i.h"

// The drifting cloud layer of the world effects; fitted to a map when it is shown (MapsManager::clouds).
class IMapClouds {
 public:
  virtual ~IMapClouds() = default;
  // Lays the layer over the box between the two blocks, in grid coordinates.
  virtual void SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock) = 0;
};
