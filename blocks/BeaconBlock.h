#pragma once

#include "world/Box.h"
#include "world/EmbedBlock.h"

// A glass shell around the beacon block it shows.
class BeaconBlock : public EmbedBlock {
 public:
  static constexpr uint8_t ID = 138;

  static const Box innerBox;
  static const Box::FaceVertices innerBoxVertices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  int Glow() const override;
  const Box::FaceVertices& InnerBoxVertices() const override;
};
