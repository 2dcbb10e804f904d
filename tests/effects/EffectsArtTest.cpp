/*
 * Checks the generated effect art without any engine fixture: the geometry of sixteen cloud tiles,
 * then the painting atlas and the particle sheet through the alpha of single texels. Each test
 * builds its own art, so the two share no state.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/effects/EffectsArt.h"
#include "effects/PaintingMotives.h"

namespace {

TEST(EffectsArt, CloudTilesAreValidDistinctAndSpanTheWholeTile) {
  std::set<size_t> shapes;
  for (int n = 0; n < 16; ++n) {
    const engine::Mesh tile = effects_art::MakeCloudTile(n);
    EXPECT_TRUE(tile.IsValid()) << n;
    const engine::AABB bounds = tile.GetBounds();
    EXPECT_FLOAT_EQ(bounds.size().x, effects_art::CLOUD_TILE_SIZE) << n;
    EXPECT_FLOAT_EQ(bounds.size().y, effects_art::CLOUD_TILE_SIZE) << n;
    EXPECT_FLOAT_EQ(bounds.size().z, 0.f) << "flat in its x-y plane";
    // Vertex and triangle counts are packed into one key, so tiles that differ only in outline
    // still merge. The check below therefore asks for a minimum of distinct keys, not for sixteen.
    shapes.insert(tile.vertices.size() * 1000 + tile.triangleCount());
  }
  EXPECT_GT(shapes.size(), 4u) << "the tiles are not all alike";
  EXPECT_EQ(effects_art::MakeCloudTile(3).name, "Clouds_03");
}

TEST(EffectsArt, EveryMotiveIsFramedInsideItsRectangleAndTheSheetHasItsCells) {
  const engine::Texture2D atlas = effects_art::PaintPaintingAtlas();
  for (const PaintingMotive& m : PAINTING_MOTIVES) {
    EXPECT_EQ(atlas.GetPixel(m.posX, m.posY + 1).a, 255) << m.art;
    EXPECT_EQ(atlas.GetPixel(m.posX + m.width - 1, m.posY + m.height - 2).a, 255) << m.art;
  }
  const engine::Texture2D sheet = effects_art::PaintParticleSheet();
  ASSERT_EQ(sheet.width(), 256);
  ASSERT_EQ(sheet.height(), 512);
  // Cell 80 (the heart) has its lower-left texel at (0, 512 - 16 - 5 x 16); its centre area is drawn.
  EXPECT_GT(sheet.GetPixel(8, 512 - 16 - 80 + 6).a, 0);
  // Explosion frame 0 fills the top-left quarter of the lower half around its centre.
  EXPECT_GT(sheet.GetPixel(32, 192 + 32).a, 0);
  // Texel (255, 300) is in column 15 of the row that spans y 288 to 303, which is cell 13 x 16 +
  // 15 = 223.
  EXPECT_EQ(sheet.GetPixel(255, 300).a, 0) << "cells without a kind stay empty";
}

}  // namespace
