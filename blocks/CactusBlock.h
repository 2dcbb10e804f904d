#pragma once

#include "world/Box.h"
#include "world/PartialCubeBlock.h"

// A cactus: side faces inset by one sixteenth, always drawn; stacked cacti hide the faces between them.
class CactusBlock : public PartialCubeBlock {
 public:
  static constexpr uint8_t ID = 81;

  static const Box::FaceVertices vertices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
};
