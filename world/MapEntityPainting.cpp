/*
 * Builds a painting from stored values, deriving only its forward vector from the face.
 */
#include "world/MapEntityPainting.h"

#include <utility>

MapEntityPainting::MapEntityPainting(Vector3i blockPos_, uint8_t face_, const glm::vec3& modelPos_,
                                     std::string motive_)
    : MapEntity(blockPos_, face_), motive(std::move(motive_)), modelPos(modelPos_) {
  static const glm::vec3 FORWARDS[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  // Face 2 looks along +x; 4 or more leaves the vector zero.
  if (face < 4) modelForward = FORWARDS[face];
}
