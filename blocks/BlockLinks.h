#pragma once

#include "world/BlockInstance.h"
#include "world/Box.h"
#include "world/Chunk.h"
#include "world/Vector3i.h"
#include "world/WorldPosition.h"

// Which of its four horizontal neighbours a connected shape (fence, wall, pane, bar) reaches toward, and
// the trimming of its arms to the linked sides.
struct BlockLinks {
  bool front = false;  // +z
  bool back = false;   // -z
  bool right = false;  // +x
  bool left = false;   // -x

  static constexpr BlockLinks All() { return {true, true, true, true}; }

  bool alongZ() const { return front || back; }
  bool alongX() const { return right || left; }
  bool none() const { return !alongZ() && !alongX(); }

  // A cell drawn on its own (no chunk, or the one-block build) reads no neighbour.
  static bool IsAlone(const BlockInstance& instance) {
    return instance.chunk == nullptr || instance.forceBuild || instance.mapData == nullptr;
  }
  static Vector3i GridPosition(const BlockInstance& instance) {
    return WorldPosition::ToWorldPosition(instance.chunk->position, instance.localPos);
  }

  // A box along z keeps an end at the cell side only when that side links; otherwise the end is the centre.
  Box TrimZ(Box box) const {
    if (!back) box.min.z = 0.5f;
    if (!front) box.max.z = 0.5f;
    return box;
  }
  Box TrimX(Box box) const {
    if (!left) box.min.x = 0.5f;
    if (!right) box.max.x = 0.5f;
    return box;
  }
};
