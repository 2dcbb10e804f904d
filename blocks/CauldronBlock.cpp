/*
 * Defines the water box, then its face vertices from it; that definition order matters.
 */
#include "blocks/CauldronBlock.h"

const Box CauldronBlock::innerBox{{0.05f, 0.5f, 0.05f}, {0.95f, 1, 0.95f}};
const Box::FaceVertices CauldronBlock::innerBoxVertices = CauldronBlock::innerBox.vertices();

const Box::FaceVertices& CauldronBlock::InnerBoxVertices() const {
  return innerBoxVertices;
}
