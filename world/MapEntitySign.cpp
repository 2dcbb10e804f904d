/*
 * Derives a sign's model position and direction from its cell and face, so neither is stored.
 */
#include "world/MapEntitySign.h"

#include <utility>

MapEntitySign::MapEntitySign(Vector3i blockPos_, uint8_t face_, std::string text_)
    : MapEntity(blockPos_, face_), text(std::move(text_)) {
  static const glm::vec3 OFFSETS[4] = {
      {0.5f, 0.48f, 0.126f}, {0.874f, 0.48f, 0.5f}, {0.5f, 0.48f, 0.874f}, {0.126f, 0.48f, 0.5f}};
  static const glm::vec3 FORWARDS[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
  // Face 1 in cell (10, 5, 3) gives (10.874, 5.48, 3.5), looking along -x.
  if (face < 4) {
    modelPos = glm::vec3(blockPos) + OFFSETS[face];
    modelForward = FORWARDS[face];
  }
}
