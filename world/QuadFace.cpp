#include "world/QuadFace.h"

#include <utility>

#include "world/BlockDirectionUtils.h"

QuadFace::QuadFace(const glm::vec3& min_, const glm::vec3& max_, CubeSide cubeSide_) : min(min_), max(max_) {
  cubeSide = cubeSide_;
}

bool QuadFace::needToDraw() const {
  const glm::vec3 d = max - min;
  switch (cubeSide) {
    case CubeSide::Front:
    case CubeSide::Back:
      return d.x != 0.0f && d.y != 0.0f;
    case CubeSide::Right:
    case CubeSide::Left:
      return d.y != 0.0f && d.z != 0.0f;
    default:
      return d.x != 0.0f && d.z != 0.0f;
  }
}

void QuadFace::TransferDirection(BlockDirection direction) {
  cubeSide = BlockDirectionUtils::TransformCubeSide(cubeSide, direction);
  min = BlockDirectionUtils::TransformBlockVertex(min, direction);
  max = BlockDirectionUtils::TransformBlockVertex(max, direction);
}

// A mirror maps the coordinate c to 1 - c, so a piece on the far plane lands on the near one. On the
// mirrored axis of a face across it, the ends also swap (a, b) -> (1 - b, 1 - a), which keeps the order
// of the corners and so the way the face points.

void QuadFace::TransferRightLeft() {
  Mirror(0, CubeSide::Left, CubeSide::Right, 2);
}

void QuadFace::TransferUpsideDown() {
  Mirror(1, CubeSide::Bottom, CubeSide::Top, 0);
}

void QuadFace::Mirror(int axis, CubeSide sideA, CubeSide sideB, int swapAxis) {
  if (cubeSide == sideA || cubeSide == sideB) {
    // The face flips to the other side; swapping the ends on swapAxis turns its triangles with it.
    const float c = 1.0f - min[axis];
    min[axis] = max[axis] = c;
    std::swap(min[swapAxis], max[swapAxis]);
    cubeSide = cubeSide == sideA ? sideB : sideA;
    return;
  }
  const float a = min[axis], b = max[axis];
  min[axis] = 1.0f - b;
  max[axis] = 1.0f - a;
}

void QuadFace::ToVerticesAndIndices() {
  const glm::vec3& m = min;
  const glm::vec3& M = max;
  glm::vec3 p1, p3;
  const float topBottom = (m.x - M.x) * (m.z - M.z);
  switch (cubeSide) {
    case CubeSide::Front:
    case CubeSide::Back:
      p1 = {m.x, M.y, m.z};
      p3 = {M.x, m.y, m.z};
      break;
    case CubeSide::Right:
    case CubeSide::Left:
      p1 = {m.x, M.y, m.z};
      p3 = {m.x, m.y, M.z};
      break;
    case CubeSide::Top:
      if (topBottom > 0.0f) {
        p1 = {m.x, m.y, M.z};
        p3 = {M.x, m.y, m.z};
      } else {
        p1 = {M.x, m.y, m.z};
        p3 = {m.x, m.y, M.z};
      }
      break;
    default:
      if (topBottom < 0.0f) {
        p1 = {m.x, m.y, M.z};
        p3 = {M.x, m.y, m.z};
      } else {
        p1 = {M.x, m.y, m.z};
        p3 = {m.x, m.y, M.z};
      }
  }
  vertices = {m, p1, M, p3};
  indices = {0, 1, 2, 0, 2, 3};
}
