/*
 * Paints leaves, vines, hay, melons, pumpkins, cactus and mushroom skins. PaintFoliage first
 * searches a small table of leaf colours and then goes through a chain of key comparisons; it
 * returns true after painting and false, with the tile untouched, for a key it doesn't know. Most
 * pictures compute a pattern for each pixel from sines or noise in 16-unit tile coordinates,
 * roughen it with grain, and then lay discs, bars or rims on top.
 */
#include <array>
#include <cmath>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

const Rgba PUMPKIN = Rgba::Hex(0xD8841C);
const Rgba MELON = Rgba::Hex(0x6E9A22);

void PumpkinSide(Tile& t) {
  Each(t, [&](int x, int y, float ux, float) {
    // Vertical ribs.
    const float rib = std::fabs(std::sin(ux * 3.14159265f / 4.0f));
    t.At(x, y) = t.Vary(PUMPKIN * (0.78f + 0.3f * rib), t.Grain(x, y, 1), 0.15f);
  });
}

void PumpkinFace(Tile& t, bool lit) {
  PumpkinSide(t);
  const Rgba hole = lit ? Rgba::Hex(0xFFE060) : Rgba::Hex(0x3A1E08);
  // Triangle eyes and a jagged mouth.
  for (int eye = 0; eye < 2; ++eye) {
    const float cx = eye ? 11.0f : 5.0f;
    Each(t, [&](int x, int y, float ux, float uy) {
      // The half-width grows downwards from the tip at uy = 4: at uy = 7 it is 3 * 0.6 + 0.3 = 2.1
      // units.
      if (uy > 4 && uy < 7.5f && std::fabs(ux - cx) < (uy - 4) * 0.6f + 0.3f) t.At(x, y) = hole;
    });
  }
  t.Rect(3, 10, 13, 12, hole);
  t.Rect(5, 12, 7, 13, hole);
  t.Rect(9, 12, 11, 13, hole);
  t.Rect(6, 9, 8, 10, hole);
  t.Rect(10, 9, 12, 10, hole);
}

}  // namespace

bool TilePainter::PaintFoliage(std::string_view key, Tile& t) {
  struct Leafy {
    std::string_view key;
    uint32_t colour;
  };
  static constexpr std::array<Leafy, 6> LEAVES = {{
      {"leaves_oak_opaque", 0x4A8A2A},
      {"leaves_spruce_opaque", 0x3A5E3C},
      {"leaves_birch_opaque", 0x72A044},
      {"leaves_jungle_opaque", 0x34A01C},
      {"leaves_acacia_opaque", 0x5E8E1E},
      {"leaves_big_oak_opaque", 0x3A6E1A},
  }};
  for (size_t i = 0; i < LEAVES.size(); ++i) {
    if (LEAVES[i].key == key) {
      // The row's index is handed over too, so a new row belongs at the end of the table; inserted
      // earlier, it would change the number passed for the rows after it.
      paint::Leaves(t, Rgba::Hex(LEAVES[i].colour), static_cast<int>(i));
      return true;
    }
  }
  if (key == "vine") {
    t.seeThrough = true;
    t.sprite = true;
    const Rgba green = Rgba::Hex(0x3E7A22);
    for (int s = 0; s < 5; ++s) {
      float x = 1.5f + s * 3.2f;
      for (float y = 0; y < 16; y += 1.0f) {
        const float nx = x + (t.Noise().White(s, static_cast<int>(y), 3) - 0.5f) * 1.6f;
        paint::Stem(t, x, y, nx, y + 1.0f, 0.7f, green * 0.8f);
        if (t.Noise().White(s, static_cast<int>(y), 4) > 0.6f) {
          paint::Leaf(t, nx, y + 0.5f, t.Noise().White(s, static_cast<int>(y), 5) > 0.5f ? 20.0f : 160.0f,
                      2.6f, 1.6f, green);
        }
        // The next segment starts where this one ended, which keeps the strand unbroken while it
        // wanders sideways.
        x = nx;
      }
    }
  } else if (key == "hay_block_side") {
    Each(t, [&](int x, int y, float, float uy) {
      const float straw = t.Noise().Value(t.Fx(x), t.Fx(y), 16, 2, 6);
      Rgba c = Rgba::Hex(0xC8A82A) * (0.8f + 0.35f * straw);
      // The band colour is chosen before Vary, so the bands get the same grain as the straw.
      if (std::fabs(uy - 3.5f) < 0.8f || std::fabs(uy - 12.5f) < 0.8f) c = Rgba::Hex(0x7A4A1A);  // bands
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 7), 0.15f);
    });
  } else if (key == "hay_block_top") {
    Each(t, [&](int x, int y, float, float) {
      const float straw = t.Noise().Value(t.Fx(x), t.Fx(y), 6, 6, 8);
      t.At(x, y) = t.Vary(Rgba::Hex(0xB8962A) * (0.75f + 0.4f * straw), t.Grain(x, y, 9), 0.3f);
    });
    paint::Rim(t, 1.0f, Rgba::Hex(0x8A6A1A));
  } else if (key == "melon_side") {
    Each(t, [&](int x, int y, float ux, float uy) {
      // The inner sine shifts ux by up to 0.8 units, which makes the stripes wavy; they repeat
      // every 3 units. At uy = 0 there is no shift: ux = 1.5 gives 1, a light stripe, and ux = 3
      // gives 0, the dark ground.
      const float stripe = std::fabs(std::sin((ux + std::sin(uy * 0.6f) * 0.8f) * 3.14159265f / 3.0f));
      t.At(x, y) =
          t.Vary(Mix(MELON, Rgba::Hex(0xA6C23A), stripe > 0.75f ? 1.0f : 0.0f), t.Grain(x, y, 10), 0.2f);
    });
  } else if (key == "melon_top") {
    Each(t, [&](int x, int y, float ux, float uy) {
      const float r = std::hypot(ux - 8, uy - 8);
      const float a = std::atan2(uy - 8, ux - 8);
      // The factor on the angle must stay a whole number, or a seam would show where atan2 jumps
      // from pi to -pi. The absolute value turns five waves into ten stripes, and r twists them
      // slightly.
      const float stripe = std::fabs(std::sin(a * 5.0f + r * 0.2f));
      t.At(x, y) =
          t.Vary(Mix(MELON, Rgba::Hex(0xA6C23A), stripe > 0.7f ? 1.0f : 0.0f), t.Grain(x, y, 11), 0.2f);
    });
    t.Disc(8, 8, 1.2f, Rgba::Hex(0x5A4A1A));
  } else if (key == "pumpkin_side") {
    PumpkinSide(t);
  } else if (key == "pumpkin_top") {
    Each(t, [&](int x, int y, float ux, float uy) {
      const float a = std::atan2(uy - 8, ux - 8);
      const float rib = std::fabs(std::sin(a * 4.0f));
      t.At(x, y) = t.Vary(PUMPKIN * (0.8f + 0.25f * rib), t.Grain(x, y, 12), 0.15f);
    });
    t.Disc(8, 8, 1.8f, Rgba::Hex(0x6A5A1A));
    t.Disc(8, 8, 1.0f, Rgba::Hex(0x8A7A2A));
  } else if (key == "pumpkin_face_off") {
    PumpkinFace(t, false);
  } else if (key == "pumpkin_face_on") {
    PumpkinFace(t, true);
  } else if (key == "cactus_side" || key == "cactus_top" || key == "cactus_bottom") {
    t.seeThrough = true;
    const Rgba green = Rgba::Hex(0x2E7A28);
    if (key == "cactus_side") {
      // The cactus body is inset one unit, with see-through edges and thorns.
      t.Fill((green * 0.5f).WithAlpha(0));
      Each(t, [&](int x, int y, float ux, float) {
        // The outermost unit on each side keeps the see-through fill from above.
        if (ux < 1 || ux >= 15) return;
        const float rib = std::fabs(std::sin((ux - 1) * 3.14159265f / 3.5f));
        t.At(x, y) = t.Vary(green * (0.75f + 0.35f * rib), t.Grain(x, y, 13), 0.2f);
      });
      for (int i = 0; i < 8; ++i) {
        // Thorns alternate between the sides, even i left and odd i right: i = 3 gives y = 7 and x
        // = 14.6. Being one unit wide, they reach 0.1 past the body.
        const float y = 1.0f + i * 2.0f, x = (i % 2) ? 14.6f : 1.4f;
        t.Rect(x - 0.5f, y, x + 0.5f, y + 0.6f, Rgba::Hex(0xE8E0A0));
        t.Rect(4.5f + (i % 3) * 3.5f, y + 0.5f, 5.2f + (i % 3) * 3.5f, y + 1.0f, Rgba::Hex(0x1A3A14));
      }
    } else {
      t.Fill(green);
      t.Surface(green * (key == "cactus_top" ? 1.05f : 0.8f), 0.15f, 0.15f, 3, 14);
      t.Frame(1, 1, 15, 15, 1.0f, green * 0.65f);
      t.Disc(8, 8, 2.0f, green * 1.2f);
    }
  } else if (key == "mushroom_block_skin_brown") {
    t.Surface(Rgba::Hex(0x8E6A4A), 0.25f, 0.15f, 3, 15);
    for (int i = 0; i < 5; ++i) {
      t.Disc(2 + 12 * t.Noise().White(i, 0, 16), 2 + 12 * t.Noise().White(i, 1, 16), 1.0f,
             Rgba::Hex(0xA88462));
    }
  } else if (key == "mushroom_block_skin_red") {
    t.Surface(Rgba::Hex(0xB42020), 0.2f, 0.12f, 3, 17);
    for (int i = 0; i < 5; ++i) {
      // For draws from 0 to 1 a centre is at least 2.5 from the edge and a radius at most 2.2, so
      // the spots stay whole.
      t.Disc(2.5f + 11 * t.Noise().White(i, 0, 18), 2.5f + 11 * t.Noise().White(i, 1, 18),
             1.2f + t.Noise().White(i, 2, 18), Rgba::Hex(0xF0ECE4));
    }
  } else if (key == "mushroom_block_skin_stem") {
    Each(t, [&](int x, int y, float, float) {
      const float fibre = t.Noise().Value(t.Fx(x), t.Fx(y), 12, 2, 19);
      t.At(x, y) = t.Vary(Rgba::Hex(0xD8D0BC) * (0.9f + 0.15f * fibre), t.Grain(x, y, 20), 0.1f);
    });
  } else {
    return false;
  }
  return true;
}
