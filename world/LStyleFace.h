#pragma once

#include <glm/vec3.hpp>

#include "world/StairFace.h"

// An L-shaped piece: the side's unit square minus the quarter diagonally opposite `corner`.
class LStyleFace : public StairFace {
 public:
  LStyleFace(const glm::vec3& corner_, CubeSide cubeSide_);

  // Its plane coordinate places the piece; its two in-plane coordinates are each 0 or 1.
  glm::vec3 corner;

  bool needToDraw() const override { return true; }
  void TransferDirection(BlockDirection direction) override;
  void TransferUpsideDown() override;
  void TransferRightLeft() override;
  // Six outline points and four triangles fanning out from a point that sees the whole L.
  void ToVerticesAndIndices() override;

 private:
  // Maps axis to 1 - axis; a piece on sideA or sideB changes to the other.
  void Mirror(int axis, CubeSide sideA, CubeSide sideB);
};
