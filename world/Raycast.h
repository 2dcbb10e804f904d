#pragma once

#include <glm/vec3.hpp>

#include "world/DataBlock.h"

// Where a ray met a block: the entry point, the normal of the face entered and the cell.
struct Raycast {
  bool isRaycasted = false;
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  DataBlock dataBlock;

  Raycast() = default;
  Raycast(const glm::vec3& position_, const glm::vec3& normal_)
      : isRaycasted(true), position(position_), normal(normal_) {}
  Raycast(const glm::vec3& position_, const glm::vec3& normal_, DataBlock cell)
      : isRaycasted(true), position(position_), normal(normal_), dataBlock(cell) {}
};
