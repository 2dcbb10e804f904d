/*
 * Describes a button as a small box against the z = 1 side of the template cell and turns imported
 * side codes into categories.
 */
#include "blocks/ButtonBlock.h"

DataBlock ButtonBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  // Only the low three bits count: data 11 is 8 + 3, so the code is 3 and the category 1.
  const int code = data & 7;
  cell.category(code == 3 ? 1 : code == 2 ? 2 : code == 1 ? 3 : 0);
  return cell;
}

void ButtonBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  BuildFaces(builder, instance, false);
}

bool ButtonBlock::IsSolid() const {
  return false;
}

std::vector<QuadFace> ButtonBlock::templateFaces() const {
  // The box is 6 sixteenths wide, 4 high and 2 deep.
  constexpr float X0 = 0.3125f, X1 = 0.6875f, Y0 = 0.375f, Y1 = 0.625f, Z0 = 0.875f;
  return {
      QuadFace({X1, Y0, 1}, {X0, Y1, 1}, CubeSide::Front),
      QuadFace({X0, Y0, Z0}, {X1, Y1, Z0}, CubeSide::Back),
      QuadFace({X1, Y0, Z0}, {X1, Y1, 1}, CubeSide::Right),
      QuadFace({X0, Y0, 1}, {X0, Y1, Z0}, CubeSide::Left),
      QuadFace({X1, Y1, 1}, {X0, Y1, Z0}, CubeSide::Top),
      QuadFace({X0, Y0, 1}, {X1, Y0, Z0}, CubeSide::Bottom),
  };
}
