/*
 * Paints brick, sandstone, quartz and prismarine tiles by key, mostly as a base surface, then a
 * rim, then carved shapes. The variants of a material start from the same helper or colour
 * constant, so a change there carries over to its relatives. Rings are made by drawing a smaller
 * disc over a larger one, which makes the draw order part of the design. An unknown key returns
 * false with the tile unchanged.
 */
#include <cmath>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

const Rgba SAND = Rgba::Hex(0xD8CC98);
const Rgba QUARTZ = Rgba::Hex(0xEEEAE2);
const Rgba PRISMARINE = Rgba::Hex(0x62A898);

// Shared by the plain, mossy and cracked keys, so moss and cracks lie on the same wall as the
// plain tile.
void StoneBricks(Tile& t) {
  paint::Bricks(t, Rgba::Hex(0x7E7E80), Rgba::Hex(0x4E4E50), 2, 2, 1.0f);
}

// Horizontal bands of sandstone, the lower part darker.
void SandstoneBands(Tile& t, bool smooth) {
  t.Surface(SAND, 0.12f, smooth ? 0.06f : 0.16f, 3, 1);
  if (smooth) return;
  Each(t, [&](int x, int y, float, float uy) {
    if (uy > 11.0f) t.At(x, y) = t.At(x, y) * 0.92f;
    // Multiplies the pixel as it stands, so the groove at 11 overlaps the darker lower part: at uy
    // = 11.25 the factors combine to 0.92 * 0.85 = 0.782.
    if (std::fabs(uy - 11.0f) < 0.5f || std::fabs(uy - 4.0f) < 0.4f) t.At(x, y) = t.At(x, y) * 0.85f;
  });
}

}  // namespace

bool TilePainter::PaintMasonry(std::string_view key, Tile& t) {
  if (key == "brick") {
    paint::Bricks(t, Rgba::Hex(0x9C4A3A), Rgba::Hex(0xB8ACA0), 4, 2, 1.0f);
  } else if (key == "stonebrick") {
    StoneBricks(t);
  } else if (key == "stonebrick_mossy") {
    StoneBricks(t);
    Each(t, [&](int x, int y, float, float) {
      // Moss replaces the pixel whole, brick and joint alike, wherever the mottle passes 0.58; a
      // lower threshold spreads it further.
      if (t.Mottle(x, y, 3, 2) > 0.58f) t.At(x, y) = t.Vary(Rgba::Hex(0x56843A), t.Grain(x, y, 3), 0.5f);
    });
  } else if (key == "stonebrick_cracked") {
    StoneBricks(t);
    const Rgba crack = Rgba::Hex(0x3A3A3C);
    t.Line(3, 1, 5, 5, 0.6f, crack);
    // Starts where the previous line ended, at (5,5), to form one bent crack. The second crack
    // bends the same way at (13,12), so shared end points must move together.
    t.Line(5, 5, 4, 8, 0.6f, crack);
    t.Line(11, 9, 13, 12, 0.6f, crack);
    t.Line(13, 12, 12, 15, 0.6f, crack);
  } else if (key == "stonebrick_carved") {
    t.Surface(Rgba::Hex(0x7E7E80), 0.2f, 0.15f, 3, 4);
    paint::Rim(t, 1.0f, Rgba::Hex(0x4E4E50));
    t.Frame(3, 3, 13, 13, 1.0f, Rgba::Hex(0x5A5A5C));
    t.Disc(8, 8, 2.5f, Rgba::Hex(0x5A5A5C));
    // Covers the middle of the darker disc and leaves a ring 1 unit wide.
    t.Disc(8, 8, 1.5f, Rgba::Hex(0x909092));
  } else if (key == "stone_slab_side") {
    t.Surface(Rgba::Hex(0xA0A0A2), 0.15f, 0.12f, 3, 5);
    paint::Rim(t, 1.0f, Rgba::Hex(0x6A6A6C));
    t.Rect(0, 7.5f, 16, 8.5f, Rgba::Hex(0x6A6A6C));
  } else if (key == "stone_slab_top") {
    t.Surface(Rgba::Hex(0xA8A8AA), 0.15f, 0.12f, 3, 6);
    paint::Rim(t, 1.0f, Rgba::Hex(0x6A6A6C));
  } else if (key == "nether_brick") {
    paint::Bricks(t, Rgba::Hex(0x4A2026), Rgba::Hex(0x1E0C10), 4, 2, 1.0f);
  } else if (key == "sandstone_normal") {
    SandstoneBands(t, false);
  } else if (key == "sandstone_smooth") {
    SandstoneBands(t, true);
  } else if (key == "sandstone_top") {
    t.Surface(SAND * 1.04f, 0.1f, 0.1f, 3, 7);
  } else if (key == "sandstone_bottom") {
    t.Surface(SAND * 0.95f, 0.2f, 0.24f, 4, 8);
  } else if (key == "sandstone_carved") {
    SandstoneBands(t, true);
    paint::Rim(t, 1.5f, SAND * 0.8f);
    // A carved sun.
    t.Disc(8, 8, 3.0f, SAND * 0.78f);
    t.Disc(8, 8, 2.0f, SAND * 1.05f);
    for (int i = 0; i < 8; ++i) {
      const float a = 0.785398f * i;
      // Eight rays, an eighth of a turn apart, run from radius 3.5 to 5, leaving a gap of 0.5
      // around the disc. For i = 0 the ray goes from (11.5,8) to (13,8).
      t.Line(8 + std::cos(a) * 3.5f, 8 + std::sin(a) * 3.5f, 8 + std::cos(a) * 5.0f, 8 + std::sin(a) * 5.0f,
             0.8f, SAND * 0.78f);
    }
  } else if (key == "quartz_block_side" || key == "quartz_block_top" || key == "quartz_block_bottom") {
    t.Surface(QUARTZ * (key == "quartz_block_bottom" ? 0.95f : 1.0f), 0.06f, 0.05f, 2, 9);
    // The bottom face is slightly darker and has no rim; side and top come out alike.
    if (key != "quartz_block_bottom") paint::Rim(t, 0.8f, QUARTZ * 0.86f);
  } else if (key == "quartz_block_chiseled" || key == "quartz_block_chiseled_top") {
    t.Surface(QUARTZ, 0.06f, 0.05f, 2, 10);
    paint::Rim(t, 1.0f, QUARTZ * 0.8f);
    t.Frame(3, 3, 13, 13, 1.0f, QUARTZ * 0.82f);
    if (key == "quartz_block_chiseled") {
      t.Rect(5, 5, 11, 6, QUARTZ * 0.85f);
      t.Rect(5, 10, 11, 11, QUARTZ * 0.85f);
      // Joins the two horizontal strokes, from the lower edge of the upper one at y 6 to the upper
      // edge of the lower one at y 10.
      t.Line(8, 6, 8, 10, 1.0f, QUARTZ * 0.85f);
    } else {
      t.Disc(8, 8, 2.0f, QUARTZ * 0.85f);
    }
  } else if (key == "quartz_block_lines") {
    t.Surface(QUARTZ, 0.06f, 0.05f, 2, 11);
    // Grooves start at 1.5, 5, 8.5, 12 and 15.5. The last would end at 16.3, so just 0.5 of its
    // 0.8 width falls on the tile.
    for (float x = 1.5f; x < 16; x += 3.5f) t.Rect(x, 0, x + 0.8f, 16, QUARTZ * 0.86f);
  } else if (key == "quartz_block_lines_top") {
    t.Surface(QUARTZ, 0.06f, 0.05f, 2, 12);
    paint::Rim(t, 1.0f, QUARTZ * 0.84f);
    t.Disc(8, 8, 4.5f, QUARTZ * 0.88f);
    t.Disc(8, 8, 3.5f, QUARTZ);
  } else if (key == "prismarine_rough") {
    Each(t, [&](int x, int y, float, float) {
      const float m = t.Mottle(x, y, 4, 13);
      t.At(x, y) = t.Vary(Mix(PRISMARINE, Rgba::Hex(0x6A8AB0), m), t.Grain(x, y, 13), 0.35f);
    });
  } else if (key == "prismarine_bricks") {
    paint::Bricks(t, Rgba::Hex(0x68B0A0), Rgba::Hex(0x3A6A64), 2, 2, 1.0f);
  } else if (key == "prismarine_dark") {
    t.Surface(Rgba::Hex(0x345848), 0.2f, 0.2f, 3, 14);
    paint::Rim(t, 1.0f, Rgba::Hex(0x1E3A30));
    t.Frame(4, 4, 12, 12, 1.0f, Rgba::Hex(0x1E3A30));
  } else if (key == "sea_lantern") {
    t.Surface(Rgba::Hex(0xC8E0D8), 0.2f, 0.1f, 3, 15);
    paint::Rim(t, 1.5f, Rgba::Hex(0x8AB0A8));
    // The remainder picks the column and the integer division the row, giving centres at 4.5 and
    // 11.5. They lie about 4.95 from the middle, more than the radii 2.0 and 2.2 together, so the
    // lamps stay apart.
    for (int i = 0; i < 4; ++i) t.Disc(4.5f + 7 * (i % 2), 4.5f + 7 * (i / 2), 2.0f, Rgba::Hex(0xF4FFFA));
    t.Disc(8, 8, 2.2f, Rgba::Hex(0xFFFFFF));
  } else {
    return false;
  }
  return true;
}
