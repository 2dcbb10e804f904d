#pragma once

#include "blocks/PlateBlock.h"

// A plate inset by one sixteenth on each side; the imported value is ignored.
class PressurePlateBlock : public PlateBlock {
 public:
  using PlateBlock::PlateBlock;

  static const Box box;
  static const Box::FaceVertices vertices;

  DataBlock CreateBlockData(uint8_t data) const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
  Box GetPlateBox() const override;
};
