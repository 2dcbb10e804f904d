/*
 * Supplies a centred inner cube, 0.6 of a cell wide, for the embedded block.
 */
#include "blocks/BeaconBlock.h"

const Box BeaconBlock::innerBox{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}};
const Box::FaceVertices BeaconBlock::innerBoxVertices = BeaconBlock::innerBox.vertices();

// Takes precedence over the glow in the catalogue row.
int BeaconBlock::Glow() const {
  return 15;
}

const Box::FaceVertices& BeaconBlock::InnerBoxVertices() const {
  return innerBoxVertices;
}
