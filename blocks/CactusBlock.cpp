/*
 * Supplies cactus faces whose side planes are moved inward while each still spans the full cell.
 */
#include "blocks/CactusBlock.h"

namespace {
constexpr float I = 1.0f / 16.0f, O = 15.0f / 16.0f;
}

// Listed as front, back, right, left, top, bottom; the front lies at z = 15/16 but runs over x
// 0..1.
const Box::FaceVertices CactusBlock::vertices{{
    {{{1, 0, O}, {1, 1, O}, {0, 1, O}, {0, 0, O}}},
    {{{0, 0, I}, {0, 1, I}, {1, 1, I}, {1, 0, I}}},
    {{{O, 0, 0}, {O, 1, 0}, {O, 1, 1}, {O, 0, 1}}},
    {{{I, 0, 1}, {I, 1, 1}, {I, 1, 0}, {I, 0, 0}}},
    {{{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
    {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
}};

const Box::FaceVertices& CactusBlock::GetBlockVertices(DataBlock) const {
  return vertices;
}
