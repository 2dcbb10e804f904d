/*
 * Holds what a painting needs beyond its cell and face: a motive, a stored model position and a
 * forward vector derived on construction.
 */
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "world/MapEntity.h"

class MapEntityPainting : public MapEntity {
 public:
  MapEntityPainting(Vector3i blockPos_, uint8_t face_, const glm::vec3& modelPos_, std::string motive_);
  MapEntityType type() const override { return MapEntityType::Painting; }

  std::string motive;
  glm::vec3 modelPos;
  glm::vec3 modelForward{0.0f};
};
