#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/Box.h"
#include "world/EmbedBlock.h"

// A glass shell around the beacon block it shows.
class BeaconBlock : public CatalogueBlock<EmbedBlock, 138> {
 public:
  static const Box innerBox;
  static const Box::FaceVertices innerBoxVertices;

  int Glow() const override;
  const Box::FaceVertices& InnerBoxVertices() const override;
};
