#pragma once

#include "world/Vector3i.h"

class MapData;

// The operations both light maps share; positions are grid coordinates.
class ILightmap {
 public:
  virtual ~ILightmap() = default;
  // Raises the level at pos to light if that is higher; true when it changed.
  virtual bool SetMaxLight(int light, Vector3i pos) = 0;
  virtual void SetLight(int light, Vector3i pos) = 0;
  virtual int GetLight(Vector3i pos) const = 0;
  // The level pos gives off by itself.
  virtual int GetSourceLight(const MapData& map, Vector3i pos) const = 0;
};
