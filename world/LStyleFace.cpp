#include "world/LStyleFace.h"

#include <glm/vec2.hpp>

#include "world/BlockDirectionUtils.h"
#include "world/MeshBuilder.h"

namespace {

struct Outline {
  glm::vec2 points[6];  // (u, w) on the side's in-plane axes
  int k;                // the fan's centre
};

// Per side, per corner (0, 0), (1, 0), (0, 1), (1, 1) in (u, w): the outline in winding order.
constexpr Outline OUTLINES[6][4] = {
    // Front: (u, w) = (x, y)
    {{{{1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0}}, 5},
     {{{1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}}, 0},
     {{{1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {0.5f, 0}, {0.5f, 0.5f}}, 2},
     {{{1, 0}, {1, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 1}},
    // Back: (x, y)
    {{{{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}}, 0},
     {{{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}}, 5},
     {{{0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 1},
     {{{0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}}, 2}},
    // Right: (z, y)
    {{{{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}}, 0},
     {{{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}}, 5},
     {{{0, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 1},
     {{{0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}}, 2}},
    // Left: (z, y)
    {{{{1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0}}, 5},
     {{{1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}}, 0},
     {{{1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {0.5f, 0}, {0.5f, 0.5f}}, 2},
     {{{1, 0}, {1, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 1}},
    // Top: (x, z)
    {{{{1, 0.5f}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}, 5},
     {{{1, 1}, {1, 0}, {0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}}, 1},
     {{{1, 1}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 1}}, 5},
     {{{1, 1}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}, {0, 1}}, 0}},
    // Bottom: (x, z)
    {{{{0, 1}, {0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}}, 1},
     {{{0, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.5f}}, 2},
     {{{0, 1}, {0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 1}}, 0},
     {{{0, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}}, 5}},
};

// The in-plane axes (u, w) and the plane axis of each side, as vector component indices.
struct Axes {
  int u, w, plane;
};
constexpr Axes AXES[6] = {{0, 1, 2}, {0, 1, 2}, {2, 1, 0}, {2, 1, 0}, {0, 2, 1}, {0, 2, 1}};

}  // namespace

LStyleFace::LStyleFace(const glm::vec3& corner_, CubeSide cubeSide_) : corner(corner_) {
  cubeSide = cubeSide_;
}

void LStyleFace::TransferDirection(BlockDirection direction) {
  cubeSide = BlockDirectionUtils::TransformCubeSide(cubeSide, direction);
  corner = BlockDirectionUtils::TransformBlockVertex(corner, direction);
}

void LStyleFace::TransferRightLeft() {
  Mirror(0, CubeSide::Left, CubeSide::Right);
}

void LStyleFace::TransferUpsideDown() {
  Mirror(1, CubeSide::Bottom, CubeSide::Top);
}

void LStyleFace::Mirror(int axis, CubeSide sideA, CubeSide sideB) {
  corner[axis] = 1.0f - corner[axis];
  if (cubeSide == sideA)
    cubeSide = sideB;
  else if (cubeSide == sideB)
    cubeSide = sideA;
}

void LStyleFace::ToVerticesAndIndices() {
  const int side = static_cast<int>(cubeSide);
  const Axes& axes = AXES[side];
  // In-plane corner coordinates are 0 or 1; anything at or above one half counts as 1.
  const int cu = corner[axes.u] >= 0.5f ? 1 : 0;
  const int cw = corner[axes.w] >= 0.5f ? 1 : 0;
  const Outline& outline = OUTLINES[side][cu + 2 * cw];
  vertices.resize(6);
  for (int i = 0; i < 6; ++i) {
    glm::vec3 v(0.0f);
    v[axes.u] = outline.points[i].x;
    v[axes.w] = outline.points[i].y;
    v[axes.plane] = corner[axes.plane];
    vertices[i] = v;
  }
  const int k = outline.k;
  const auto fan = MeshBuilder::Triangulate(k, (k + 1) % 6, (k + 2) % 6, (k + 3) % 6, k, (k + 3) % 6,
                                            (k + 4) % 6, (k + 5) % 6);
  indices.assign(fan.begin(), fan.end());
}
