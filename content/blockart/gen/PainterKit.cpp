/*
 * Paints block materials and plant parts by writing colours into a Tile. Material painters visit
 * the pixels through Each and assign At directly, which replaces what was there, while discs,
 * lines and frames blend over it, so the ground has to be laid before its details. Randomness
 * comes from the tile's hash-based noise, and the bare integers passed to it are keys that select
 * separate patterns. Brightness factors are not clamped here, so a channel may pass 1 until
 * StylePass grades the tile.
 */
#include "content/blockart/gen/PainterKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace paint {

std::optional<Rgba> Dye(std::string_view colourKey) {
  static constexpr std::array<std::pair<std::string_view, uint32_t>, 16> DYES = {{
      {"white", 0xEEEEEE},
      {"orange", 0xE8842A},
      {"magenta", 0xC04FC0},
      {"light_blue", 0x6CA4E4},
      {"yellow", 0xEAD040},
      {"lime", 0x7ECC34},
      {"pink", 0xEE98B4},
      {"gray", 0x4E4E52},
      {"silver", 0x9C9CA0},
      {"cyan", 0x2A8C9A},
      {"purple", 0x7834B2},
      {"blue", 0x34409E},
      {"brown", 0x744A2C},
      {"green", 0x50702A},
      {"red", 0xAA3030},
      {"black", 0x1E1E22},
  }};
  for (const auto& [name, rgb] : DYES) {
    if (name == colourKey) return Rgba::Hex(rgb);
  }
  return std::nullopt;
}

void Stone(Tile& t, Rgba base, float cracks) {
  t.Surface(base, 0.35f, 0.22f, 4);
  // Thin darker veins where two noise bands meet.
  Each(t, [&](int x, int y, float, float) {
    const float v = t.Noise().Value(t.Fx(x), t.Fx(y), 3, 5, 77);
    // The band is 0.05 * cracks to either side of 0.5: the default 0.5 darkens values between
    // 0.475 and 0.525, and 0 leaves no veins.
    if (std::fabs(v - 0.5f) < 0.025f * cracks * 2) t.At(x, y) = t.At(x, y) * 0.82f;
  });
}

void Specks(Tile& t, Rgba speck, Rgba shine, int clusters, int k) {
  const TileNoise& n = t.Noise();
  for (int i = 0; i < clusters; ++i) {
    const float cx = 2.0f + 12.0f * n.White(i, 1, 500 + k);
    const float cy = 2.0f + 12.0f * n.White(i, 2, 500 + k);
    // White stays below 1, so the cast adds 0, 1 or 2 and a cluster has two to four parts.
    const int parts = 2 + static_cast<int>(n.White(i, 3, 500 + k) * 3);
    for (int p = 0; p < parts; ++p) {
      const float px = cx + (n.White(i, 10 + p, 600 + k) - 0.5f) * 3.0f;
      const float py = cy + (n.White(i, 20 + p, 600 + k) - 0.5f) * 3.0f;
      t.Disc(px + 0.25f, py + 0.25f, 1.0f, speck * 0.6f);
      t.Disc(px, py, 0.85f, speck);
      t.Disc(px - 0.3f, py - 0.3f, 0.35f, shine);
    }
  }
}

void Bricks(Tile& t, Rgba brick, Rgba mortar, int rows, int perRow, float mortarWidth) {
  const float h = 16.0f / rows, w = 16.0f / perRow;
  Each(t, [&](int x, int y, float ux, float uy) {
    const int row = static_cast<int>(uy / h);
    const float shift = (row % 2) ? w * 0.5f : 0.0f;
    // Odd rows move by half a brick and wrap: with perRow 2, ux 13.5 becomes 17.5, then 1.5, so
    // the brick cut by the right edge carries on at the left as column 0.
    const float bx = std::fmod(ux + shift, 16.0f);
    const int col = static_cast<int>(bx / w);
    const float lx = bx - col * w, ly = uy - row * h;
    // Mortar is taken from the top and left of each cell only; the next cell supplies the other
    // two sides, so joints are not doubled.
    const bool joint = ly < mortarWidth || lx < mortarWidth;
    if (joint) {
      t.At(x, y) = t.Vary(mortar, t.Grain(x, y, 1), 0.2f);
      return;
    }
    const float own = t.Noise().White(col, row, 31);
    Rgba c = brick * (0.9f + 0.2f * own);
    c = t.Vary(c, t.Mottle(x, y, 4, 2), 0.25f);
    c = t.Vary(c, t.Grain(x, y, 3), 0.18f);
    // 16 / Size is one pixel in tile units, and 1.01 leaves room for float rounding. With four
    // rows, mortar 1 and 16 pixels, ly 1.5 is lit, 2.5 is plain and 3.5 is shaded.
    if (ly < mortarWidth + 16.0f / t.Size() * 1.01f) c = c * 1.1f;  // light catches the top edge
    if (ly > h - 16.0f / t.Size() * 1.01f) c = c * 0.88f;
    t.At(x, y) = c;
  });
}

void Cobble(Tile& t, Rgba stone, Rgba mortar, int cells, float moss) {
  Each(t, [&](int x, int y, float, float) {
    float second = 0;
    uint32_t id = 0;
    const float d = t.Noise().Cells(t.Fx(x), t.Fx(y), cells, 41, &second, &id);
    // The gap between the nearest and second nearest point shrinks to zero midway between two
    // stones, which is where the mortar goes.
    const float edge = second - d;
    Rgba c = stone * (0.78f + 0.4f * ((id >> 8) % 100) / 100.0f);
    c = t.Vary(c, t.Grain(x, y, 4), 0.25f);
    c = c * (1.05f - 0.5f * d);  // rounded stones: lighter in their middle
    if (edge < 0.12f) c = t.Vary(mortar, t.Grain(x, y, 5), 0.3f);
    // Tested after the mortar, so moss grows over joints too; a moss of 0.3 covers the places
    // where the mottle is above 0.7.
    if (moss > 0 && t.Mottle(x, y, 3, 9) > 1.0f - moss) {
      c = Mix(c, t.Vary(Rgba::Hex(0x5A8A32), t.Grain(x, y, 6), 0.4f), 0.85f);
    }
    t.At(x, y) = c;
  });
}

void Planks(Tile& t, Rgba wood) {
  const int boards = 4;
  const float bh = 16.0f / boards;
  Each(t, [&](int x, int y, float ux, float uy) {
    const int b = static_cast<int>(uy / bh);
    const float ly = uy - b * bh;
    // Each board has its own shade and an end joint at its own place.
    const float shade = 0.9f + 0.18f * t.Noise().White(b, 0, 51);
    // Rounding down puts the joint on a unit boundary, so the 0.51 pixel test below catches the
    // pixel on each side: joint 5 at 16 pixels darkens centres 4.5 and 5.5.
    const float joint = std::floor(2.0f + 12.0f * t.Noise().White(b, 1, 51));
    const float grain = t.Noise().Value(t.Fx(x), t.Fx(y), 2, 24, 52);
    Rgba c = wood * shade * (0.9f + 0.2f * grain);
    c = t.Vary(c, t.Grain(x, y, 7), 0.12f);
    if (std::fabs(grain - 0.5f) < 0.06f) c = c * 0.86f;  // grain lines
    const float px = 16.0f / t.Size();
    if (ly < px * 1.01f) c = wood * 0.55f;  // seam between boards
    if (ly >= px && ly < 2 * px * 1.01f) c = c * 1.08f;
    if (std::fabs(ux - joint) < px * 0.51f) c = wood * 0.6f;
    t.At(x, y) = c;
  });
}

void LogSide(Tile& t, Rgba bark, Rgba crevice, bool birch) {
  Each(t, [&](int x, int y, float ux, float) {
    const float fine = t.Noise().Value(t.Fx(x), t.Fx(y), 16, 3, 62);
    Rgba c = bark * (0.85f + 0.3f * fine);
    if (birch) {
      // Pale bark with short dark horizontal marks.
      if (t.Noise().Value(t.Fx(x), t.Fx(y), 3, 12, 63) > 0.74f) c = crevice;
    } else {
      // Vertical ridges that wander a little down the trunk.
      const float wander = t.Noise().Value(t.Fx(x), t.Fx(y), 4, 2, 61) * 2.5f;
      // The sine reaches zero every 3.2 units, which fits five grooves across 16 units, so the
      // left and right edges meet.
      const float ridge = std::fabs(std::sin((ux + wander) * 3.14159265f / 3.2f));
      if (ridge < 0.3f) c = Mix(c, crevice, 0.85f);
      if (ridge > 0.92f) c = c * 1.12f;
    }
    t.At(x, y) = t.Vary(c, t.Grain(x, y, 8), 0.18f);
  });
}

void LogTop(Tile& t, Rgba wood, Rgba bark) {
  Each(t, [&](int x, int y, float ux, float uy) {
    const float dx = ux - 8.0f, dy = uy - 8.0f;
    const float wobble = (t.Noise().Value(t.Fx(x), t.Fx(y), 4, 4, 71) - 0.5f) * 1.2f;
    // Mixing square and round distance gives rings like rounded squares: 4 units straight out r is
    // 4, while at (4, 4) it is about 4.75, before the wobble.
    const float r = std::max(std::fabs(dx), std::fabs(dy)) * 0.55f + std::hypot(dx, dy) * 0.45f + wobble;
    Rgba c = wood;
    const float ring = std::fmod(r, 2.0f);
    if (ring < 0.7f) c = wood * 0.78f;
    if (r < 1.2f) c = wood * 0.7f;
    c = t.Vary(c, t.Grain(x, y, 9), 0.12f);
    if (std::max(std::fabs(dx), std::fabs(dy)) > 6.9f) c = t.Vary(bark, t.Grain(x, y, 10), 0.3f);
    t.At(x, y) = c;
  });
}

void Leaves(Tile& t, Rgba leaf, int k) {
  // Makes StylePass leave out the bevel, seam and corner shading for this tile.
  t.seeThrough = true;
  Each(t, [&](int x, int y, float, float) {
    const float clump = t.Noise().Fbm(t.Fx(x), t.Fx(y), 4, 2, 80 + k);
    const float g = t.Grain(x, y, 11 + k);
    Rgba c = leaf * (0.7f + 0.6f * clump);
    c = t.Vary(c, g, 0.45f);
    if (g > 0.86f) c = c * 1.25f;                                    // lit leaf tips
    // A gap needs both a thin clump and low grain, so it can never be a lit tip. Unless the leaf
    // is black, its hidden colour is above black and Bleed leaves it as it is.
    if (clump < 0.4f && g < 0.55f) c = (leaf * 0.35f).WithAlpha(0);  // gaps
    t.At(x, y) = c;
  });
}

void Dirt(Tile& t, Rgba base) {
  t.Surface(base, 0.5f, 0.16f, 4, 12);
  // Clods: a few darker patches, and small pale pebbles.
  Each(t, [&](int x, int y, float, float) {
    if (t.Noise().Value(t.Fx(x), t.Fx(y), 6, 6, 13) < 0.3f) t.At(x, y) = t.At(x, y) * 0.85f;
  });
  for (int i = 0; i < 7; ++i) {
    const float px = 1.0f + 14.0f * t.Noise().White(i, 0, 14), py = 1.0f + 14.0f * t.Noise().White(i, 1, 14);
    t.Disc(px, py, 0.55f, Rgba::Hex(0xA08868));
    t.Disc(px + 0.5f, py + 0.5f, 0.35f, base * 0.6f);
  }
}

void GrassTop(Tile& t, Rgba grass) {
  Each(t, [&](int x, int y, float, float) {
    const float blade = t.Noise().Value(t.Fx(x), t.Fx(y), 16, 8, 90);
    Rgba c = grass * (0.82f + 0.3f * t.Mottle(x, y, 4, 14));
    c = t.Vary(c, blade, 0.4f);
    c = t.Vary(c, t.Grain(x, y, 15), 0.25f);
    t.At(x, y) = c;
  });
}

void CoveredSide(Tile& t, Rgba cover, float depth) {
  Dirt(t);
  Each(t, [&](int x, int y, float, float uy) {
    // The covering hangs down in uneven strands.
    const float hang = depth + 2.5f * t.Noise().White(x * 16 / t.Size(), 0, 95);
    // Hang is picked per whole unit column, so strands keep their width at larger sizes. A hang of
    // 4 at 16 pixels covers rows 0 to 3 and darkens row 3 as the tip.
    if (uy < hang) {
      Rgba c = cover * (0.85f + 0.25f * t.Grain(x, y, 16));
      if (uy > hang - 16.0f / t.Size()) c = c * 0.8f;
      t.At(x, y) = c;
    }
  });
}

void Polished(Tile& t, Rgba base, bool gems) {
  t.Surface(base, 0.12f, 0.08f, 2, 17);
  Rim(t, 1.0f, base * 0.72f);
  Shade(t, 1, 1, 15, 2, 1.2f);
  Shade(t, 1, 2, 2, 15, 1.12f);
  if (gems) {
    // Facet lines and sparkle.
    t.Line(3, 3, 13, 13, 0.7f, (base * 1.25f).WithAlpha(0.7f));
    t.Line(13, 3, 3, 13, 0.7f, (base * 0.85f).WithAlpha(0.7f));
    t.Disc(5, 4.5f, 0.9f, Rgba::Hex(0xFFFFFF, 0.85f));
  } else {
    t.Line(3, 6, 6, 3, 1.0f, (base * 1.3f).WithAlpha(0.8f));
    t.Line(3, 10, 10, 3, 0.8f, (base * 1.2f).WithAlpha(0.6f));
  }
}

void Glass(Tile& t, Rgba tint, float body) {
  t.seeThrough = true;
  // Fill overwrites, so it comes first; the rim then blends over it, and a body of 0.3 ends with
  // an edge alpha of 0.965.
  t.Fill(tint.WithAlpha(body));
  Rim(t, 1.0f, (tint * 1.15f).WithAlpha(0.95f));
  // Two diagonal glints.
  t.Line(3, 7, 7, 3, 0.9f, Rgba::Hex(0xFFFFFF, 0.75f));
  t.Line(4, 10, 10, 4, 0.7f, Rgba::Hex(0xFFFFFF, 0.45f));
  t.Line(10, 13, 13, 10, 0.7f, Rgba::Hex(0xFFFFFF, 0.4f));
}

void Wool(Tile& t, Rgba base) {
  Each(t, [&](int x, int y, float, float) {
    // Knitted fibre: a fine diagonal weave with soft mottling.
    const int s = std::max(1, t.Size() / 16);
    const float weave = ((x / s + y / s) % 3 == 0) ? 0.93f : 1.0f;
    Rgba c = base * weave * (0.9f + 0.2f * t.Mottle(x, y, 4, 18));
    t.At(x, y) = t.Vary(c, t.Grain(x, y, 19), 0.14f);
  });
}

void Clay(Tile& t, Rgba base) {
  t.Surface(base, 0.16f, 0.1f, 3, 20);
  Each(t, [&](int x, int y, float, float) {
    if (t.Noise().Value(t.Fx(x), t.Fx(y), 2, 8, 21) > 0.7f) t.At(x, y) = t.At(x, y) * 0.94f;  // strata
  });
}

void Rim(Tile& t, float width, Rgba colour) {
  t.Frame(0, 0, 16, 16, width, colour);
}

// Multiplies what is already painted and keeps its alpha; the upper bounds are exclusive, so
// strips that merely touch share no pixel.
void Shade(Tile& t, float x0, float y0, float x1, float y1, float factor) {
  Each(t, [&](int x, int y, float ux, float uy) {
    if (ux >= x0 && ux < x1 && uy >= y0 && uy < y1) t.At(x, y) = t.At(x, y) * factor;
  });
}

void Stem(Tile& t, float x0, float y0, float x1, float y1, float width, Rgba c) {
  t.Line(x0, y0, x1, y1, width, c);
  t.Line(x0 + width * 0.3f, y0, x1 + width * 0.3f, y1, width * 0.35f, c * 0.75f);
}

void Leaf(Tile& t, float x, float y, float angleDegrees, float length, float width, Rgba c) {
  const float a = angleDegrees * 3.14159265f / 180.0f;
  // Rows grow downwards, so the sine is negated: 0 degrees points right and 90 points up.
  const float dx = std::cos(a), dy = -std::sin(a);
  Each(t, [&](int px, int py, float ux, float uy) {
    const float along = (ux - x) * dx + (uy - y) * dy;
    const float across = -(ux - x) * dy + (uy - y) * dx;
    if (along < 0 || along > length) return;
    // The sine tapers both ends and is widest halfway; the extra 0.3 pixel keeps a little width at
    // the tips. Width 3 at 16 pixels gives a half width of 1.8 in the middle.
    const float half = width * 0.5f * std::sin(3.14159265f * along / length) + 16.0f / t.Size() * 0.3f;
    if (std::fabs(across) <= half) {
      Rgba shade = across < 0 ? c * 1.1f : c * 0.85f;
      t.Blend(px, py, shade.WithAlpha(1));
    }
  });
}

void Blossom(Tile& t, float x, float y, float radius, int petals, Rgba petal, Rgba centre) {
  for (int i = 0; i < petals; ++i) {
    const float a = 6.2831853f * i / petals + 0.4f;
    // Petal discs reach 1.1 times the radius, 0.6 out plus 0.5 of their own. The centre is drawn
    // last so that it lies over their inner ends.
    t.Disc(x + std::cos(a) * radius * 0.6f, y + std::sin(a) * radius * 0.6f, radius * 0.5f, petal);
  }
  t.Disc(x, y, radius * 0.35f, centre);
}

}  // namespace paint
