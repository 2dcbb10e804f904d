#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/Box.h"
#include "world/EmbedBlock.h"

// A cauldron whose inner box is its water, filling the upper half.
class CauldronBlock : public CatalogueBlock<EmbedBlock, 118> {
 public:
  static const Box innerBox;
  static const Box::FaceVertices innerBoxVertices;

  const Box::FaceVertices& InnerBoxVertices() const override;
};
