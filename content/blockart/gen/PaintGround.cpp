/*
 * Paints soil, stone, ore and solid mineral tiles, matching the whole key. Simple keys hand a
 * colour to a paint helper or to Surface; the others work out each pixel from Mottle, Grain and
 * Cells noise, or lay details over a finished base. A step that reads a pixel back or covers it
 * must follow the step that fills the tile. An unknown key returns false before anything is drawn.
 */
#include <cmath>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

const Rgba STONE = Rgba::Hex(0x7E7E80);
const Rgba NETHERRACK = Rgba::Hex(0x7A2E2C);

// The ground fills the tile, so it has to come before the specks. Callers that leave out `ground`
// get plain stone.
void Ore(Tile& t, Rgba speck, Rgba shine, int clusters, Rgba ground = STONE) {
  paint::Stone(t, ground);
  paint::Specks(t, speck, shine, clusters);
}

}  // namespace

bool TilePainter::PaintGround(std::string_view key, Tile& t) {
  if (key == "stone") {
    paint::Stone(t, STONE);
  } else if (key == "cobblestone") {
    paint::Cobble(t, STONE, Rgba::Hex(0x4A4A4C), 4);
  } else if (key == "cobblestone_mossy") {
    // The first four arguments repeat those of plain cobblestone; change both calls together, so
    // that the two tiles differ just by the moss amount.
    paint::Cobble(t, STONE, Rgba::Hex(0x4A4A4C), 4, 0.45f);
  } else if (key == "bedrock") {
    Each(t, [&](int x, int y, float, float) {
      const float c = t.Noise().Cells(t.Fx(x), t.Fx(y), 5, 3, nullptr, nullptr);
      const float m = t.Mottle(x, y, 4, 1);
      // Brightness runs from 0.45 where m is 0 up to 1.44 where m is 1 and c is 0. With m = 0.5
      // and c = 0.4 it is 0.45 + 0.45 * 0.9 = 0.855.
      t.At(x, y) =
          t.Vary(Rgba::Hex(0x565656) * (0.45f + 0.9f * m * (1.1f - c * 0.5f)), t.Grain(x, y, 1), 0.4f);
    });
  } else if (key == "gravel") {
    Each(t, [&](int x, int y, float, float) {
      uint32_t id = 0;
      float second = 0;
      const float d = t.Noise().Cells(t.Fx(x), t.Fx(y), 7, 4, &second, &id);
      static const Rgba PEBBLES[4] = {Rgba::Hex(0x8A8580), Rgba::Hex(0x6E6A66), Rgba::Hex(0x9E958C),
                                      Rgba::Hex(0x7A6E62)};
      // The cell id is the same across one pebble, so the whole pebble gets one colour. The shade
      // falls from 1.1 at its centre to 0.9 at a distance of 0.4.
      Rgba c = PEBBLES[(id >> 4) % 4] * (1.1f - d * 0.5f);
      // Where the nearest and second nearest cells are almost equally far, the pixel lies between
      // two pebbles and becomes a dark gap.
      if (second - d < 0.1f) c = Rgba::Hex(0x4E4A46);
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 2), 0.25f);
    });
  } else if (key == "sand") {
    t.Surface(Rgba::Hex(0xDCD09C), 0.15f, 0.22f, 4, 3);
  } else if (key == "red_sand") {
    t.Surface(Rgba::Hex(0xB8642C), 0.15f, 0.22f, 4, 4);
  } else if (key == "dirt") {
    paint::Dirt(t);
  } else if (key == "grass_top") {
    paint::GrassTop(t, Rgba::Hex(0x62A83A));
  } else if (key == "grass_side") {
    // Same green as grass_top; change both together or the cover on the side no longer matches the
    // top.
    paint::CoveredSide(t, Rgba::Hex(0x62A83A), 3.0f);
  } else if (key == "dirt_podzol_top") {
    Each(t, [&](int x, int y, float, float) {
      const float m = t.Mottle(x, y, 5, 5);
      Rgba c = m > 0.55f ? Rgba::Hex(0x6A4A24) : Rgba::Hex(0x5A3C1C);
      if (t.Grain(x, y, 5) > 0.9f) c = Rgba::Hex(0x8A6A34);  // needles
      // Uses another grain index than the needle test. With index 5 here too, needle pixels would
      // all enter Vary with a grain above 0.9 and lose their variation.
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 6), 0.3f);
    });
  } else if (key == "dirt_podzol_side") {
    paint::CoveredSide(t, Rgba::Hex(0x5E4020), 3.0f);
  } else if (key == "mycelium_top") {
    Each(t, [&](int x, int y, float, float) {
      Rgba c = Mix(Rgba::Hex(0x6E6070), Rgba::Hex(0x8A7A8C), t.Mottle(x, y, 4, 7));
      if (t.Grain(x, y, 7) > 0.9f) c = Rgba::Hex(0xB0A8B8);
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 8), 0.2f);
    });
  } else if (key == "mycelium_side") {
    paint::CoveredSide(t, Rgba::Hex(0x7A6C7E), 2.5f);
  } else if (key == "clay") {
    paint::Clay(t, Rgba::Hex(0x9EA4B0));
  } else if (key == "snow") {
    t.Surface(Rgba::Hex(0xF2F6F8), 0.08f, 0.08f, 3, 9);
  } else if (key == "ice" || key == "ice_packed") {
    const bool packed = key == "ice_packed";
    t.Surface(packed ? Rgba::Hex(0x9AB8E8) : Rgba::Hex(0x8CB4F4), 0.15f, 0.05f, 2, 10);
    t.Line(2, 14, 10, 5, 0.6f, Rgba::Hex(0xE8F4FF, packed ? 0.5f : 0.8f));
    t.Line(8, 15, 14, 9, 0.5f, Rgba::Hex(0xE8F4FF, 0.6f));
    if (packed) t.Line(3, 4, 7, 8, 0.5f, Rgba::Hex(0x6A8AC8, 0.8f));
  } else if (key == "obsidian") {
    Each(t, [&](int x, int y, float, float) {
      const float m = t.Mottle(x, y, 4, 11);
      // Squaring m holds most of the range near the dark end: a mottle of 0.5 mixes in just a
      // quarter of the lighter purple.
      Rgba c = Mix(Rgba::Hex(0x100C1C), Rgba::Hex(0x3A2A5A), m * m);
      if (t.Grain(x, y, 11) > 0.95f) c = Rgba::Hex(0x6A5A8A);
      t.At(x, y) = c;
    });
  } else if (key == "netherrack") {
    paint::Stone(t, NETHERRACK, 0.9f);
    Each(t, [&](int x, int y, float, float) {
      if (t.Grain(x, y, 12) > 0.88f) t.At(x, y) = NETHERRACK * 1.35f;
    });
  } else if (key == "soul_sand") {
    t.Surface(Rgba::Hex(0x5A4434), 0.3f, 0.25f, 4, 13);
    for (int i = 0; i < 3; ++i) {  // faint faces in the sand
      // Centres fall at (3.5,6), (8,10) and (12.5,6), so the middle face sits lower. The first has
      // eyes at x 2.5 and 4.5 and a mouth from y 7.5 to 8.3.
      const float cx = 3.5f + 4.5f * i, cy = 4.0f + 4.0f * (i % 2) + 2.0f;
      t.Disc(cx - 1.0f, cy, 0.7f, Rgba::Hex(0x2E221A));
      t.Disc(cx + 1.0f, cy, 0.7f, Rgba::Hex(0x2E221A));
      t.Rect(cx - 1.0f, cy + 1.5f, cx + 1.0f, cy + 2.3f, Rgba::Hex(0x2E221A));
    }
  } else if (key == "end_stone") {
    t.Surface(Rgba::Hex(0xDCDCA0), 0.3f, 0.2f, 5, 14);
    Each(t, [&](int x, int y, float, float) {
      // Scales what Surface has already painted, so the patches keep its grain; it cannot run
      // first.
      if (t.Mottle(x, y, 6, 15) < 0.3f) t.At(x, y) = t.At(x, y) * 0.85f;
    });
  } else if (key == "glowstone") {
    Each(t, [&](int x, int y, float, float) {
      float second = 0;
      const float d = t.Noise().Cells(t.Fx(x), t.Fx(y), 4, 16, &second, nullptr);
      // The mix reaches full brown at d = 0.625 and is clamped beyond that; d = 0.25 gives 0.4.
      Rgba c = Mix(Rgba::Hex(0xFFE8A0), Rgba::Hex(0xB07830), std::min(1.0f, d * 1.6f));
      if (second - d < 0.08f) c = Rgba::Hex(0x7A5020);
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 16), 0.2f);
    });
  } else if (key == "sponge") {
    t.Surface(Rgba::Hex(0xC8C04A), 0.2f, 0.15f, 3, 17);
    Each(t, [&](int x, int y, float, float) {
      const float d = t.Noise().Cells(t.Fx(x), t.Fx(y), 5, 18, nullptr, nullptr);
      // Distances below 0.22 lie close around a cell centre, which makes separate round pores and
      // leaves the rest of the surface alone.
      if (d < 0.22f) t.At(x, y) = Rgba::Hex(0x8A8024);  // pores
    });
  } else if (key == "hardened_clay") {
    paint::Clay(t, Rgba::Hex(0x98604A));
  } else if (key == "coal_ore") {
    Ore(t, Rgba::Hex(0x222222), Rgba::Hex(0x4A4A4A), 5);
  } else if (key == "iron_ore") {
    Ore(t, Rgba::Hex(0xD8AF93), Rgba::Hex(0xF2DCC8), 5);
  } else if (key == "gold_ore") {
    Ore(t, Rgba::Hex(0xF4D03C), Rgba::Hex(0xFFF8B0), 5);
  } else if (key == "diamond_ore") {
    Ore(t, Rgba::Hex(0x5CE6E0), Rgba::Hex(0xE0FFFF), 4);
  } else if (key == "emerald_ore") {
    Ore(t, Rgba::Hex(0x2ECC5A), Rgba::Hex(0xB0FFC8), 3);
  } else if (key == "lapis_ore") {
    Ore(t, Rgba::Hex(0x2444B0), Rgba::Hex(0x6A8AF0), 5);
  } else if (key == "redstone_ore") {
    Ore(t, Rgba::Hex(0xC41010), Rgba::Hex(0xFF6A6A), 5);
  } else if (key == "quartz_ore") {
    // Replaces the default stone ground. It shares the netherrack colour but not the bright grains
    // that the netherrack key adds afterwards.
    Ore(t, Rgba::Hex(0xEAE4DA), Rgba::Hex(0xFFFFFF), 5, NETHERRACK);
  } else if (key == "coal_block") {
    paint::Polished(t, Rgba::Hex(0x202022), false);
  } else if (key == "iron_block") {
    paint::Polished(t, Rgba::Hex(0xD8D8D8), false);
  } else if (key == "gold_block") {
    paint::Polished(t, Rgba::Hex(0xF4CC30), false);
  } else if (key == "diamond_block") {
    paint::Polished(t, Rgba::Hex(0x60DCD8), true);
  } else if (key == "emerald_block") {
    paint::Polished(t, Rgba::Hex(0x34C860), true);
  } else if (key == "lapis_block") {
    paint::Polished(t, Rgba::Hex(0x2848B4), true);
  } else if (key == "redstone_block") {
    paint::Polished(t, Rgba::Hex(0xB41410), false);
    // Two bars of equal length cross at (8,8), drawn last so that the polished face does not hide
    // them.
    t.Line(4, 8, 12, 8, 1.0f, Rgba::Hex(0xFF5050));
    t.Line(8, 4, 8, 12, 1.0f, Rgba::Hex(0xFF5050));
  } else {
    return false;
  }
  return true;
}
