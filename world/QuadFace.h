#pragma once

#include <glm/vec3.hpp>

#include "world/StairFace.h"

// An axis-aligned rectangle piece. Its two corners are not sorted: on a side face their order sets which
// way the triangles face, and the mirrors keep that agreement with cubeSide.
class QuadFace : public StairFace {
 public:
  QuadFace(const glm::vec3& min_, const glm::vec3& max_, CubeSide cubeSide_);

  glm::vec3 min;
  glm::vec3 max;

  // Non-zero extent on both in-plane axes of the side.
  bool needToDraw() const override;
  void TransferDirection(BlockDirection direction) override;
  void TransferUpsideDown() override;
  void TransferRightLeft() override;
  void ToVerticesAndIndices() override;

 private:
  // Maps axis to 1 - axis. A face across that axis (sideA or sideB) changes side and swaps its ends on
  // swapAxis; any other face swaps its ends on axis, which keeps the way it points.
  void Mirror(int axis, CubeSide sideA, CubeSide sideB, int swapAxis);
};
