#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "world/MapEntity.h"

// A sign hangs 0.126 inside its cell from the wall it is on and looks away from that wall.
class MapEntitySign : public MapEntity {
 public:
  MapEntitySign(Vector3i blockPos_, uint8_t face_, std::string text_);
  MapEntityType type() const override { return MapEntityType::Sign; }

  std::string text;
  glm::vec3 modelPos{0.0f};
  glm::vec3 modelForward{0.0f};
};
