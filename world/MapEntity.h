#pragma once

#include <cstdint>

#include "world/MapEntityType.h"
#include "world/Vector3i.h"

// An entity stored with a map: the cell it belongs to and its facing, coded per kind.
class MapEntity {
 public:
  MapEntity(Vector3i blockPos_, uint8_t face_) : blockPos(blockPos_), face(face_) {}
  virtual ~MapEntity() = default;

  virtual MapEntityType type() const = 0;

  Vector3i blockPos;
  uint8_t face;
};
