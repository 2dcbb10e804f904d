#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/Box.h"
#include "world/PartialCubeBlock.h"

// A cactus: side faces inset by one sixteenth, always drawn; stacked cacti hide the faces between them.
class CactusBlock : public CatalogueBlock<PartialCubeBlock, 81> {
 public:
  static const Box::FaceVertices vertices;

  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
};
