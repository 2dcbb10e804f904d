#pragma once

#include "world/Box.h"
#include "world/EmbedBlock.h"

// A cauldron whose inner box is its water, filling the upper half.
class CauldronBlock : public EmbedBlock {
 public:
  static constexpr uint8_t ID = 118;

  static const Box innerBox;
  static const Box::FaceVertices innerBoxVertices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  const Box::FaceVertices& InnerBoxVertices() const override;
};
