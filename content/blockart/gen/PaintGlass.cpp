/*
 * Paints panes, bars, hatches and flowing fluids from a texture key, and dyed blocks whose key is
 * a prefix plus a colour name. Both methods walk a chain of ifs, draw on the tile in place and
 * return true. On a false return the tile has not been touched, so another painter can still be
 * tried. Within a branch later draws cover earlier ones.
 */
#include <cmath>
#include <optional>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

const Rgba CLEAR = Rgba::Hex(0xDCEEF4);
const Rgba IRON = Rgba::Hex(0x6A6A70);

// The thin edge of a pane: the whole tile in the frame colour, since the shape shows only a strip of it.
void PaneEdge(Tile& t, Rgba frame) {
  t.seeThrough = true;
  Each(t, [&](int x, int y, float ux, float) {
    const float edge = std::fabs(ux - 8.0f) > 6.0f ? 0.85f : 1.0f;
    t.At(x, y) = (frame * edge * (0.95f + 0.1f * t.Grain(x, y, 1))).WithAlpha(0.85f);
  });
}

}  // namespace

bool TilePainter::PaintGlassAndFluid(std::string_view key, Tile& t) {
  if (key == "glass") {
    paint::Glass(t, CLEAR, 0.0f);
  } else if (key == "glass_pane_top") {
    PaneEdge(t, CLEAR * 0.95f);
  } else if (key == "iron_bars") {
    t.seeThrough = true;  // not outlined as a sprite: that would close the narrow gaps
    // The clear pixels keep a dark iron tone, so a filter that blends neighbours would not pull a
    // foreign colour into the bars.
    t.Fill((IRON * 0.5f).WithAlpha(0));
    for (float x = 1.0f; x < 16; x += 4.0f) {
      t.Rect(x, 0, x + 1.6f, 16, IRON);
      t.Rect(x, 0, x + 0.6f, 16, IRON * 1.35f);
    }
    t.Rect(0, 2, 16, 3, IRON * 0.9f);
    t.Rect(0, 13, 16, 14, IRON * 0.9f);
  } else if (key == "mob_spawner") {
    t.seeThrough = true;
    t.Fill((IRON * 0.3f).WithAlpha(0));
    const Rgba bar = Rgba::Hex(0x2E3440);
    for (float p = 0; p < 16; p += 4.0f) {
      t.Rect(p, 0, p + 1.2f, 16, bar);
      t.Rect(0, p, 16, p + 1.2f, bar);
    }
    paint::Rim(t, 1.2f, bar * 1.3f);
  } else if (key == "iron_trapdoor") {
    t.seeThrough = true;
    t.Surface(Rgba::Hex(0xC8C8CC), 0.1f, 0.08f, 2, 2);
    paint::Rim(t, 1.5f, Rgba::Hex(0x8A8A90));
    for (int i = 0; i < 4; ++i) {
      // i walks a 2 by 2 grid: 0 to 3 give corners (4,4), (9,4), (4,9) and (9,9), so the 3-wide
      // holes leave a 2-wide bar between them.
      const float x0 = 4 + (i % 2) * 5.0f, y0 = 4 + (i / 2) * 5.0f;
      Each(t, [&](int x, int y, float ux, float uy) {
        if (ux >= x0 && ux < x0 + 3 && uy >= y0 && uy < y0 + 3) t.At(x, y) = Rgba::Hex(0x303034, 0);
      });
    }
  } else if (key == "water_flow") {
    t.seeThrough = true;
    t.seamless = true;
    Each(t, [&](int x, int y, float ux, float uy) {
      // 0.785398 is a quarter of pi, so the sway repeats every 8 units across and the crests every
      // 4 down. Both divide 16, which keeps the waves joined where tiles meet.
      const float wave = std::sin((uy + 1.5f * std::sin(ux * 0.785398f)) * 0.785398f * 2.0f);
      const float n = t.Mottle(x, y, 4, 3);
      Rgba c = Mix(Rgba::Hex(0x2A5AD0), Rgba::Hex(0x4A84F0), n);
      if (wave > 0.82f) c = Rgba::Hex(0x7AA8FF);
      t.At(x, y) = c.WithAlpha(0.72f);
    });
  } else if (key == "lava_flow") {
    t.seamless = true;
    Each(t, [&](int x, int y, float, float) {
      const float n = t.Noise().Fbm(t.Fx(x), t.Fx(y), 3, 3, 4);
      const float crust = t.Noise().Value(t.Fx(x), t.Fx(y), 5, 5, 5);
      Rgba c = Mix(Rgba::Hex(0xC82A08), Rgba::Hex(0xFF9A1A), n);
      if (std::fabs(crust - 0.5f) < 0.05f) c = Rgba::Hex(0xFFE070);  // bright seams
      if (crust < 0.22f) c = Rgba::Hex(0x8A1A08);
      t.At(x, y) = c;
    });
  } else {
    return false;
  }
  return true;
}

bool TilePainter::PaintColoured(std::string_view key, Tile& t) {
  auto dyed = [&](std::string_view prefix) -> std::optional<Rgba> {
    if (!key.starts_with(prefix)) return std::nullopt;
    return paint::Dye(key.substr(prefix.size()));
  };
  if (auto c = dyed("wool_colored_")) {
    paint::Wool(t, *c);
  } else if (auto c = dyed("hardened_clay_stained_")) {
    // Leans 30% toward the colour PaintGround uses for undyed hardened clay, so stained clay keeps
    // its earthy cast.
    paint::Clay(t, Mix(*c, Rgba::Hex(0x98604A), 0.3f) * 0.92f);
  } else if (auto c = dyed("glass_pane_top_")) {
    // Must be tested before the shorter "glass_", which matches these keys too and would pass
    // "pane_top_red" on as the dye name.
    PaneEdge(t, *c * 1.05f);
  } else if (auto c = dyed("glass_")) {
    paint::Glass(t, *c, 0.5f);
  } else {
    return false;
  }
  return true;
}
