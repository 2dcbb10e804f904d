/*
 * Paints the tiles of machines, containers and other built blocks. PaintDevice looks for the key
 * among the names it knows and draws that picture in layers, so later calls cover earlier ones and
 * their order is part of the picture. Shapes are placed in tile units, 0 to 16 with y downwards,
 * rather than in pixels, which lets one recipe serve different resolutions. The helpers at the top
 * hold parts that several keys share.
 */
#include <cmath>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

const Rgba COBBLE = Rgba::Hex(0x7A7A7C);
const Rgba IRON = Rgba::Hex(0x5A5A60);
const Rgba OAK = Rgba::Hex(0xB08A52);

// Stone-cased machines: a cobble body with a smooth front plate.
void Machine(Tile& t) {
  paint::Cobble(t, COBBLE, Rgba::Hex(0x4A4A4C), 5);
  paint::Rim(t, 1.0f, Rgba::Hex(0x505052));
}

// Draws a grey shape and a smaller near-black one over it, which leaves a rim one unit wide. The
// casing has to be painted before.
void Mouth(Tile& t, bool round) {
  if (round) {
    t.Disc(8, 8, 3.2f, Rgba::Hex(0x303032));
    t.Disc(8, 8, 2.2f, Rgba::Hex(0x101012));
  } else {
    t.Rect(4, 5, 12, 11, Rgba::Hex(0x303032));
    t.Rect(5, 6, 11, 10, Rgba::Hex(0x101012));
  }
}

// Writes every pixel of the tile, so anything painted before is lost and the caller must redraw
// what surrounds the fire. Pixels below base or beyond the tips get alphaOutside as their alpha.
// With base 13.5, height 5 and n = 0.2, a pixel at uy = 11 has h = 0.5 + 0.11 = 0.61 and comes out
// orange.
void Flames(Tile& t, float base, float height, float alphaOutside) {
  Each(t, [&](int x, int y, float, float uy) {
    const float n = t.Noise().Value(t.Fx(x), t.Fx(y) * 0.5f, 6, 2, 30);
    const float h = (base - uy) / height + n * 0.55f;  // 0 at the flame root, 1 at the tips
    if (uy > base || h > 1.0f) {
      t.At(x, y) = Rgba::Hex(0xC04010, alphaOutside);
      return;
    }
    const Rgba c = h < 0.35f ? Rgba::Hex(0xFFF0A0) : (h < 0.7f ? Rgba::Hex(0xFFB020) : Rgba::Hex(0xE05010));
    t.At(x, y) = c;
  });
}

void PistonHead(Tile& t, bool sticky) {
  paint::Planks(t, OAK);
  paint::Rim(t, 1.0f, OAK * 0.5f);
  if (sticky) {
    Each(t, [&](int x, int y, float ux, float uy) {
      if (t.Mottle(x, y, 3, 31) > 0.42f && ux > 2 && ux < 14 && uy > 2 && uy < 14) {
        t.At(x, y) = Rgba::Hex(0x6AB84A) * (0.85f + 0.3f * t.Grain(x, y, 32));
      }
    });
  }
}

void EndChest(Tile& t) {
  t.Surface(Rgba::Hex(0x1E2A2C), 0.3f, 0.2f, 3, 33);
  paint::Rim(t, 1.0f, Rgba::Hex(0x0E1414));
}

}  // namespace

bool TilePainter::PaintDevice(std::string_view key, Tile& t) {
  if (key == "tnt_side") {
    Each(t, [&](int x, int y, float ux, float) {
      // Dark gaps 0.6 units wide, starting at ux = 0, 4, 8 and 12, separate four sticks.
      const Rgba stick = std::fmod(ux, 4.0f) < 0.6f ? Rgba::Hex(0x8A1A10) : Rgba::Hex(0xD83A28);
      t.At(x, y) = t.Vary(stick, t.Grain(x, y, 1), 0.15f);
    });
    t.Rect(0, 5.5f, 16, 10.5f, Rgba::Hex(0xE8E4DC));
    // "TNT" in blocky letters.
    const Rgba ink = Rgba::Hex(0x1A1A1A);
    t.Rect(2, 6.5f, 5, 7.3f, ink);
    t.Rect(3.1f, 6.5f, 3.9f, 9.5f, ink);
    t.Rect(6, 6.5f, 6.8f, 9.5f, ink);
    t.Rect(9.2f, 6.5f, 10, 9.5f, ink);
    // The diagonal joins the centre lines of the two posts, x = 6.4 and x = 9.6, to complete the
    // N.
    t.Line(6.4f, 6.9f, 9.6f, 9.1f, 0.8f, ink);
    t.Rect(11, 6.5f, 14, 7.3f, ink);
    t.Rect(12.1f, 6.5f, 12.9f, 9.5f, ink);
  } else if (key == "tnt_top" || key == "tnt_bottom") {
    t.Surface(Rgba::Hex(0xC83A28), 0.2f, 0.15f, 3, 2);
    for (int i = 0; i < 4; ++i) {
      const float cx = 4 + (i % 2) * 8, cy = 4 + (i / 2) * 8;
      t.Disc(cx, cy, 2.6f, Rgba::Hex(0xA82A1C));
      if (key == "tnt_top") t.Disc(cx, cy, 0.8f, Rgba::Hex(0x2A2A2A));
    }
  } else if (key == "furnace_side") {
    Machine(t);
  } else if (key == "furnace_top") {
    t.Surface(Rgba::Hex(0x8A8A8C), 0.2f, 0.15f, 3, 3);
    paint::Rim(t, 1.0f, Rgba::Hex(0x505052));
  } else if (key == "furnace_front_off" || key == "furnace_front_on") {
    Machine(t);
    t.Rect(3, 7, 13, 14, Rgba::Hex(0x202022));
    t.Rect(3, 7, 13, 8, Rgba::Hex(0x4A4A4C));
    if (key == "furnace_front_on") {
      Flames(t, 13.5f, 5.0f, 0.0f);
      // Flames replaced the whole tile; restore the casing around the fire box.
      Tile casing(t.Size(), t.Style(), "furnace_front_on");
      Machine(casing);
      Each(t, [&](int x, int y, float ux, float uy) {
        const bool inBox = ux >= 3 && ux < 13 && uy >= 8 && uy < 14;
        if (!inBox) t.At(x, y) = casing.At(x, y);
        // Flames left alpha 0 above the tips and below 13.5; these pixels turn into an opaque dark
        // red so that the fire box has no holes.
        if (inBox && t.At(x, y).a < 1) t.At(x, y) = Rgba::Hex(0x301008);
      });
      // The lip lies at uy 7 to 8, outside inBox, so the copied casing has just covered it and it
      // is drawn again.
      t.Rect(3, 7, 13, 8, Rgba::Hex(0x4A4A4C));
    }
  } else if (key == "dispenser_front_horizontal") {
    Machine(t);
    Mouth(t, true);
  } else if (key == "dispenser_front_vertical") {
    Machine(t);
  } else if (key == "dropper_front_horizontal") {
    Machine(t);
    Mouth(t, false);
  } else if (key == "piston_side") {
    t.Surface(COBBLE, 0.2f, 0.2f, 4, 4);
    t.Rect(0, 0, 16, 4, OAK);
    paint::Shade(t, 0, 0, 16, 4, 1.0f);
    t.Rect(0, 3.3f, 16, 4, OAK * 0.5f);
    t.Rect(6.5f, 4, 9.5f, 16, IRON * 1.2f);
    paint::Rim(t, 0.8f, Rgba::Hex(0x404042));
  } else if (key == "piston_bottom") {
    t.Surface(COBBLE, 0.2f, 0.2f, 4, 5);
    paint::Rim(t, 1.0f, Rgba::Hex(0x404042));
  } else if (key == "piston_inner") {
    t.Surface(COBBLE, 0.2f, 0.2f, 4, 6);
    paint::Rim(t, 1.0f, Rgba::Hex(0x404042));
    t.Rect(6, 6, 10, 10, IRON * 1.3f);
  } else if (key == "piston_top_normal") {
    PistonHead(t, false);
  } else if (key == "piston_top_sticky") {
    PistonHead(t, true);
  } else if (key == "command_block") {
    t.Surface(Rgba::Hex(0xB08A6A), 0.2f, 0.15f, 3, 7);
    paint::Rim(t, 1.0f, Rgba::Hex(0x6A5040));
    t.Rect(3, 3, 13, 13, Rgba::Hex(0x2A2A30));
    t.Line(5, 6, 7, 8, 0.8f, Rgba::Hex(0x60F060));
    t.Line(7, 8, 5, 10, 0.8f, Rgba::Hex(0x60F060));
    t.Rect(8, 9.5f, 11, 10.3f, Rgba::Hex(0x60F060));
  } else if (key == "daylight_detector_top") {
    paint::Planks(t, OAK);
    t.Rect(1, 1, 15, 15, Rgba::Hex(0x2A3A5A));
    for (int i = 0; i < 3; ++i) t.Rect(1, 1 + i * 5.0f, 15, 1.5f + i * 5.0f, Rgba::Hex(0xC8D0E0));
    t.Rect(7.5f, 1, 8.5f, 15, Rgba::Hex(0xC8D0E0));
  } else if (key == "daylight_detector_side") {
    paint::Planks(t, OAK);
    paint::Rim(t, 1.0f, OAK * 0.5f);
  } else if (key == "cauldron_side" || key == "cauldron_bottom") {
    t.seeThrough = true;
    t.Surface(IRON, 0.15f, 0.15f, 3, 8);
    paint::Rim(t, 1.0f, IRON * 0.7f);
    if (key == "cauldron_side") {
      // Legs: an opening at the bottom middle.
      Each(t, [&](int x, int y, float ux, float uy) {
        // Cut after Surface and Rim, which would otherwise paint over the opening. The cleared
        // pixels have alpha 0 but keep a dark iron colour.
        if (uy >= 13 && ux >= 4 && ux < 12) t.At(x, y) = (IRON * 0.4f).WithAlpha(0);
      });
      t.Rect(0, 1, 16, 2, IRON * 1.3f);
    }
  } else if (key == "cauldron_top") {
    t.seeThrough = true;
    t.Surface(IRON, 0.15f, 0.15f, 3, 9);
    Each(t, [&](int x, int y, float ux, float uy) {
      if (ux >= 2 && ux < 14 && uy >= 2 && uy < 14) t.At(x, y) = (IRON * 0.4f).WithAlpha(0);
    });
    t.Frame(0, 0, 16, 16, 0.7f, IRON * 1.25f);
  } else if (key == "brewing_stand") {
    t.seeThrough = true;
    t.sprite = true;
    t.Rect(7.3f, 2, 8.7f, 15, Rgba::Hex(0x8A7A5A));
    t.Disc(8, 2.5f, 1.2f, Rgba::Hex(0xE8D060));
    t.Line(8, 7, 3, 10, 0.7f, Rgba::Hex(0x5A5A5A));
    t.Line(8, 7, 13, 10, 0.7f, Rgba::Hex(0x5A5A5A));
    for (int i = 0; i < 2; ++i) {
      // The bottles hang at the ends of the two arms, x = 3 and x = 13 at y = 10, so arms and
      // bottles must be moved together.
      const float cx = i ? 13.0f : 3.0f;
      t.Disc(cx, 12.5f, 1.8f, Rgba::Hex(0xB0C8E0, 0.9f));
      t.Rect(cx - 0.6f, 10, cx + 0.6f, 11.2f, Rgba::Hex(0xB0C8E0, 0.9f));
    }
    t.Rect(4, 15, 12, 16, Rgba::Hex(0x505050));
  } else if (key == "cake_side") {
    // The whole tile is drawn squashed onto the half-high side: icing with drips over sponge and jam.
    Each(t, [&](int x, int y, float ux, float uy) {
      // The sine is above 0.55 for about 1.5 of every 4.8 units of ux; there the icing reaches
      // down to 6.5, elsewhere to 4. At ux = 1, sin(1.3) is about 0.96 and gives a drip; at ux =
      // 3, sin(3.9) is negative and gives none.
      const float drip = 4.0f + 2.5f * (std::sin(ux * 1.3f) > 0.55f ? 1.0f : 0.0f);
      Rgba c = uy < drip ? Rgba::Hex(0xF4F0EC) : Rgba::Hex(0xB8743A);
      if (uy >= 10.0f && uy < 11.5f) c = Rgba::Hex(0xD84050);
      t.At(x, y) = t.Vary(c, t.Grain(x, y, 10), 0.15f);
    });
  } else if (key == "cake_top") {
    t.Surface(Rgba::Hex(0xF4F0EC), 0.06f, 0.08f, 2, 11);
    for (int i = 0; i < 6; ++i) {
      // The second argument of White keeps the x draw apart from the y draw. For draws from 0 to 1
      // the centres lie between 3 and 13, so a dot of radius 0.8 is not cut off by the tile edge.
      t.Disc(3 + 10 * t.Noise().White(i, 0, 12), 3 + 10 * t.Noise().White(i, 1, 12), 0.8f,
             Rgba::Hex(0xD82A3A));
    }
  } else if (key == "cake_bottom") {
    t.Surface(Rgba::Hex(0xA8683A), 0.2f, 0.15f, 3, 13);
  } else if (key == "ender_chest_side" || key == "ender_chest_back" || key == "ender_chest_top_bottom") {
    EndChest(t);
    // The line marks the gap under the lid, so the tile shared by top and bottom goes without it.
    if (key != "ender_chest_top_bottom") t.Rect(0, 5.5f, 16, 6.5f, Rgba::Hex(0x0E1414));
  } else if (key == "ender_chest_front") {
    EndChest(t);
    t.Rect(0, 5.5f, 16, 6.5f, Rgba::Hex(0x0E1414));
    t.Disc(8, 6, 2.0f, Rgba::Hex(0x2AC89A));
    t.Disc(8, 6, 1.0f, Rgba::Hex(0x0E2A22));
  } else if (key == "enchanting_table_side" || key == "enchanting_table_bottom") {
    t.Surface(Rgba::Hex(0x1E1622), 0.3f, 0.25f, 3, 14);
    if (key == "enchanting_table_side") {
      t.Rect(0, 0, 16, 4, Rgba::Hex(0xA02828));
      for (int i = 0; i < 3; ++i) t.Disc(3 + i * 5.0f, 10, 0.9f, Rgba::Hex(0x5AE0E0));
    }
  } else if (key == "enchanting_table_top") {
    t.Surface(Rgba::Hex(0xA02828), 0.2f, 0.15f, 3, 15);
    paint::Rim(t, 1.5f, Rgba::Hex(0x1E1622));
    t.Rect(4, 5, 12, 11, Rgba::Hex(0xE8DCC0));
    t.Rect(7.6f, 5, 8.4f, 11, Rgba::Hex(0x8A6A40));
  } else if (key == "redstone_lamp_off" || key == "redstone_lamp_on") {
    const bool on = key == "redstone_lamp_on";
    Each(t, [&](int x, int y, float, float) {
      float second = 0;
      const float d = t.Noise().Cells(t.Fx(x), t.Fx(y), 4, 16, &second, nullptr);
      Rgba c = on ? Mix(Rgba::Hex(0xFFE8B0), Rgba::Hex(0xD88A30), d)
                  : Mix(Rgba::Hex(0x8A5A3A), Rgba::Hex(0x4A2E1E), d);
      // Here d is the distance to the nearest cell point and second the distance to the next one.
      // Where they are almost equal the pixel lies on the border between two cells and becomes a
      // dark joint: d = 0.42 and second = 0.50 differ by 0.08, which is below 0.1.
      if (second - d < 0.1f) c = on ? Rgba::Hex(0x9A5A20) : Rgba::Hex(0x2E1C12);
      t.At(x, y) = c;
    });
    paint::Rim(t, 1.0f, on ? Rgba::Hex(0x8A4A1A) : Rgba::Hex(0x2A1A10));
  } else if (key == "beacon") {
    t.Surface(Rgba::Hex(0x7AF0E8), 0.2f, 0.1f, 2, 17);
    t.Disc(8, 8, 4.0f, Rgba::Hex(0xE8FFFF));
    paint::Rim(t, 2.0f, Rgba::Hex(0x2A4A5A));
  } else if (key == "portal") {
    t.seeThrough = true;
    t.seamless = true;
    Each(t, [&](int x, int y, float ux, float uy) {
      const float a = std::atan2(uy - 8, ux - 8), r = std::hypot(ux - 8, uy - 8);
      // The angle jumps by a full turn left of the centre; the whole factor 3 makes that three
      // full sine periods, so no seam shows and the swirl has three arms. Adding r bends the arms,
      // and 0.5 + 0.5 * sin brings the value into 0 to 1 for Mix.
      const float swirl =
          0.5f + 0.5f * std::sin(a * 3 + r * 0.9f + 4 * t.Noise().Value(t.Fx(x), t.Fx(y), 4, 4, 18));
      t.At(x, y) = Mix(Rgba::Hex(0x3A0A8A), Rgba::Hex(0xB070FF), swirl).WithAlpha(0.78f);
    });
  } else if (key == "fire_layer_0") {
    t.seeThrough = true;
    t.sprite = true;
    // Base 16 is the lower tile edge, so the flames rise from the very bottom, and no clearing is
    // needed first because Flames sets the whole tile.
    Flames(t, 16.0f, 14.0f, 0.0f);
  } else {
    // Nothing has been drawn or flagged on t when this is reached.
    return false;
  }
  return true;
}
