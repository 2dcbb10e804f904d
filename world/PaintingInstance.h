#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <utility>

#include "world/Vector3i.h"

// One painting placement of a map: a block position in map coordinates, the motive (a key of the
// painting table) and the wall normal. A plain record.
struct PaintingInstance {
  Vector3i position;
  std::string motive;
  glm::vec3 normal{0.0f};

  PaintingInstance(int x, int y, int z, std::string motive_, float nx, float ny, float nz)
      : position(x, y, z), motive(std::move(motive_)), normal(nx, ny, nz) {}

  bool operator==(const PaintingInstance&) const = default;
};
