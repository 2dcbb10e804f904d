/*
 * Adds the faces of up to two thin panes that cross in one cell, one along x and one along z, to
 * the mesh. Both go through the same steps: an end cap where a pane stops at the centre and the
 * other is absent, top and bottom strips, then two broad faces on the middle plane. The caller's
 * boxes are changed on the way.
 */
#include "blocks/BarBlock.h"

#include "world/MeshBuilder.h"

void BarBlock::BuildPlane(MeshBuilder& builder, bool showXBox, Box& xBox, bool showZBox, Box& zBox,
                          const BlockInstance& instance) const {
  const BlockMeta* meta = Variant(instance);
  if (meta == nullptr) return;
  constexpr int broad = 0, edge = 1;
  auto side = [&](const Box& box, int face, CubeSide s) { AddSide(builder, instance, *meta, box, face, s); };
  // The edge strips reach past the centre; the picture keeps the trimmed range on the middle plane.
  if (showXBox) {
    Box picture = xBox;
    if (xBox.max.x == 0.5f) {
      if (!showZBox) side(xBox, edge, CubeSide::Right);
      xBox.max.x = 0.5625f;
    } else if (xBox.min.x == 0.5f && !showZBox) {
      side(xBox, edge, CubeSide::Left);
    }
    // A pane from 0.5 to 1 gets strips from 0.4375, while `picture` still starts at 0.5.
    if (xBox.min.x == 0.5f) xBox.min.x = 0.4375f;
    side(xBox, edge, CubeSide::Top);
    side(xBox, edge, CubeSide::Bottom);
    // Bounds of 0.4375 and 0.5625 both become 0.5, so front and back share one plane.
    picture.min.z = picture.max.z = (picture.min.z + picture.max.z) * 0.5f;
    xBox = picture;
    side(xBox, broad, CubeSide::Front);
    side(xBox, broad, CubeSide::Back);
  }
  if (showZBox) {
    Box picture = zBox;
    if (zBox.max.z == 0.5f) {
      if (!showXBox) side(zBox, edge, CubeSide::Front);
      zBox.max.z = 0.5625f;
    } else if (zBox.min.z == 0.5f && !showXBox) {
      side(zBox, edge, CubeSide::Back);
    }
    if (zBox.min.z == 0.5f) zBox.min.z = 0.4375f;
    // Keeps the crossing strips apart, so they do not fight in the depth buffer.
    if (showXBox) {
      zBox.min.y += 0.001f;
      zBox.max.y -= 0.001f;
    }
    side(zBox, edge, CubeSide::Top);
    side(zBox, edge, CubeSide::Bottom);
    picture.min.x = picture.max.x = (picture.min.x + picture.max.x) * 0.5f;
    zBox = picture;
    side(zBox, broad, CubeSide::Right);
    side(zBox, broad, CubeSide::Left);
  }
}
