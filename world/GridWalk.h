#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <limits>

#include "world/DataBlock.h"
#include "world/MapData.h"
#include "world/Vector3i.h"

// Walks the cells a ray crosses, one cell per crossed boundary, from the cell after the start cell up to
// the cell entered at `distance` (inclusive). On a tie of boundaries x steps first, then y.
// `visit(cell, data)` returns true to end the walk; the walk returns whether it was ended that way.
// A walk that has left the grid and moves away from it can meet nothing more, so it stops there.
class GridWalk {
 public:
  template <class Visit>
  static bool Run(const MapData& map, const glm::vec3& origin, const glm::vec3& direction, float distance,
                  Visit&& visit) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    // Beyond this the start cell would not fit an int; such a ray never reaches the grid anyway.
    constexpr float FAR = 1.0e9f;
    for (int a = 0; a < 3; ++a) {
      if (!(std::fabs(origin[a]) < FAR)) return false;
    }
    Vector3i cell = Vector3i::Floor(origin);
    int step[3];
    float tMax[3];
    float tDelta[3];
    for (int a = 0; a < 3; ++a) {
      const float d = direction[a];
      step[a] = d > 0.0f ? 1 : -1;
      if (d == 0.0f) {
        tMax[a] = INF;
        tDelta[a] = INF;
      } else {
        const float boundary = static_cast<float>(d >= 0.0f ? cell[a] + 1 : cell[a]);
        tMax[a] = (boundary - origin[a]) / d;
        tDelta[a] = 1.0f / std::fabs(d);
      }
    }
    static constexpr int LIMIT[3] = {MapData::X_SIZE, MapData::Y_SIZE, MapData::Z_SIZE};
    for (;;) {
      int a;
      if (tMax[0] <= tMax[1] && tMax[0] <= tMax[2]) {
        a = 0;
      } else if (tMax[1] <= tMax[2]) {
        a = 1;
      } else {
        a = 2;
      }
      const float m = tMax[a];
      if (!(m <= distance) || m == INF) return false;
      tMax[a] += tDelta[a];
      int& c = (a == 0 ? cell.x : (a == 1 ? cell.y : cell.z));
      c += step[a];
      if ((c < 0 && step[a] < 0) || (c >= LIMIT[a] && step[a] > 0)) return false;
      if (visit(cell, map.GetBlock(cell))) return true;
    }
  }
};
