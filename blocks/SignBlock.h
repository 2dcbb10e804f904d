#pragma once

#include "blocks/CatalogueBlock.h"
#include "blocks/WallObjectBlock.h"

// A wall sign's board; its text is a sign entity of the map. Characters walk through it.
class SignBlock : public CatalogueBlock<WallObjectBlock, 68> {
 public:
  std::vector<QuadFace> templateFaces() const override;
  BlockFamily family() const override;
};
