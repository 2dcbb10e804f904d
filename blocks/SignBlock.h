#pragma once

#include "blocks/WallObjectBlock.h"

// A wall sign's board; its text is a sign entity of the map. Characters walk through it.
class SignBlock : public WallObjectBlock {
 public:
  static constexpr uint8_t ID = 68;

  Block* InitBlock(const AtlasRectangles& rects) override;
  std::vector<QuadFace> templateFaces() const override;
  BlockFamily family() const override;
};
