/*
 * Gives the sign its board, full width, three quarters high and an eighth deep (z 0.875 to 1), and
 * reports the Sign family.
 */
#include "blocks/SignBlock.h"

std::vector<QuadFace> SignBlock::templateFaces() const {
  // BACK is the z of the Back face; the Front face lies at z 1.
  constexpr float LO = 0.125f, HI = 0.875f, BACK = 0.875f;
  return {
      QuadFace({1, LO, 1}, {0, HI, 1}, CubeSide::Front),
      QuadFace({0, LO, BACK}, {1, HI, BACK}, CubeSide::Back),
      QuadFace({1, LO, BACK}, {1, HI, 1}, CubeSide::Right),
      QuadFace({0, LO, 1}, {0, HI, BACK}, CubeSide::Left),
      QuadFace({1, HI, 1}, {0, HI, BACK}, CubeSide::Top),
      QuadFace({0, LO, 1}, {1, LO, BACK}, CubeSide::Bottom),
  };
}

BlockFamily SignBlock::family() const {
  return BlockFamily::Sign;
}
