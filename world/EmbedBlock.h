#pragma once

#include "world/Box.h"
#include "world/CubeBlock.h"

// A cube with a second box inside, dressed by variant 1 (a derived type has at least two variants).
class EmbedBlock : public CubeBlock {
 public:
  using CubeBlock::Build;

  // Its own Build decides what an enclosed cell draws.
  bool IsHiddenWhenEnclosed() const override { return false; }
  // Draws the cube, then every face of the inner box without a visibility test.
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;

  // The inner box's corners per face, in CubeSide order.
  virtual const Box::FaceVertices& InnerBoxVertices() const = 0;
};
