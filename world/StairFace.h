#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "world/BlockDirection.h"
#include "world/CubeSide.h"

// One flat piece of a block's surface inside the unit cell, lying on and facing one cube side. Owners
// create pieces in a canonical orientation, turn and mirror them in place, then freeze them with
// ToVerticesAndIndices; building a cell only copies the arrays. Every triangle is clockwise seen from
// outside: for (a, b, c), (b - a) x (c - a) points along the side's outward normal.
class StairFace {
 public:
  StairFace() = default;
  virtual ~StairFace() = default;

  CubeSide cubeSide = CubeSide::Front;
  // Empty until ToVerticesAndIndices has run.
  std::vector<glm::vec3> vertices;
  // A triangle list relative to the piece's first vertex.
  std::vector<uint32_t> indices;

  virtual bool needToDraw() const = 0;
  // Turns the piece about the vertical axis through the cell centre.
  virtual void TransferDirection(BlockDirection direction) = 0;
  // Mirrors the piece across the plane y = 0.5 (y to 1 - y).
  virtual void TransferUpsideDown() = 0;
  // Mirrors the piece across the plane x = 0.5 (x to 1 - x).
  virtual void TransferRightLeft() = 0;
  // Replaces vertices and indices from the piece's current state.
  virtual void ToVerticesAndIndices() = 0;
};
