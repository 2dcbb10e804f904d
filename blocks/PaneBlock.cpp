#include "blocks/PaneBlock.h"

#include "world/MeshBuilder.h"

void PaneBlock::BuildPlane(MeshBuilder& builder, bool showXBox, Box& xBox, bool showZBox, Box& zBox,
                           const BlockInstance& instance) const {
  const BlockMeta* meta = Variant(instance);
  if (meta == nullptr) return;
  constexpr int broad = 0, edge = 1;
  auto side = [&](const Box& box, int face, CubeSide s) { AddSide(builder, instance, *meta, box, face, s); };
  // A half panel ends at the centre: with the other panel shown it reaches past the centre into it,
  // otherwise its end gets an edge face. A linked end reaches the cell side and needs none.
  if (showXBox) {
    if (xBox.max.x == 0.5f) {
      if (showZBox)
        xBox.max.x = 0.5625f;
      else
        side(xBox, edge, CubeSide::Right);
    } else if (xBox.min.x == 0.5f) {
      if (showZBox)
        xBox.min.x = 0.4375f;
      else
        side(xBox, edge, CubeSide::Left);
    }
    side(xBox, edge, CubeSide::Top);
    side(xBox, edge, CubeSide::Bottom);
    side(xBox, broad, CubeSide::Front);
    side(xBox, broad, CubeSide::Back);
  }
  if (showZBox) {
    if (zBox.max.z == 0.5f) {
      if (showXBox)
        zBox.max.z = 0.5625f;
      else
        side(zBox, edge, CubeSide::Front);
    } else if (zBox.min.z == 0.5f) {
      if (showXBox)
        zBox.min.z = 0.4375f;
      else
        side(zBox, edge, CubeSide::Back);
    }
    // Keeps the crossing panels' top and bottom apart, so they do not fight in the depth buffer.
    if (showXBox) {
      zBox.min.y += 0.001f;
      zBox.max.y -= 0.001f;
    }
    side(zBox, edge, CubeSide::Top);
    side(zBox, edge, CubeSide::Bottom);
    side(zBox, broad, CubeSide::Right);
    side(zBox, broad, CubeSide::Left);
  }
}
