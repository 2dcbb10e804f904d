/*
 * Paints saplings, crops, flowers and other plants as cut-out sprites on a clear tile. PaintPlant
 * first sets the two sprite flags, then tries the key prefixes that carry a kind or a stage, then
 * the exact keys. The helpers build a plant from the ground line at y = 16 upward, with y growing
 * downward, and draw stems before the heads that cover their ends. Scatter comes from noise with
 * fixed indices, not from a running random state, so painting order between tiles does not matter.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Blossom;
using paint::Leaf;
using paint::Stem;

namespace {

const Rgba STEM = Rgba::Hex(0x3E7A22);
const Rgba GRASS = Rgba::Hex(0x5E9E36);

// A tuft of blades rising from the ground line; `height` 0..16. `tip`, when given, draws at each blade's tip
// with the blade's direction in degrees.
void Tuft(Tile& t, Rgba c, int blades, float height, int k,
          const std::function<void(float, float, float)>& tip = nullptr) {
  for (int i = 0; i < blades; ++i) {
    // Spreads the blades evenly, then shifts each by up to 0.75 either way. With 5 blades the
    // unshifted places are 3.2, 5.6, 8, 10.4 and 12.8. The second argument of White gives place,
    // height, lean and shade their own numbers; k sets one tuft apart from another.
    const float x = 2.0f + 12.0f * (i + 0.5f) / blades + (t.Noise().White(i, 0, k) - 0.5f) * 1.5f;
    const float h = height * (0.6f + 0.4f * t.Noise().White(i, 1, k));
    const float lean = (t.Noise().White(i, 2, k) - 0.5f) * 5.0f;
    Stem(t, x, 16, x + lean, 16 - h, 0.9f, c * (0.85f + 0.3f * t.Noise().White(i, 3, k)));
    // h is a height above ground, so the angle counts upward although y grows downward: an upright
    // blade gives 90, one leaning 2 to the right over a height of 10 about 79. The test is needed
    // because calling an empty std::function throws.
    if (tip) tip(x + lean, 16 - h, std::atan2(h, lean) * 57.29578f);
  }
}

// A small tree: trunk and crown; conifers get a layered cone.
void Sapling(Tile& t, Rgba leaf, Rgba trunk, bool conifer, bool tall) {
  Stem(t, 8, 16, 8, tall ? 5 : 8, 1.2f, trunk);
  if (conifer) {
    for (int layer = 0; layer < 3; ++layer) {
      // The layers sit at y 6, 9 and 12 with leaf lengths 2.5, 4 and 5.5, so the cone widens
      // downward. The angles 200 and -20 mirror each other about the trunk.
      const float y = 6.0f + layer * 3.0f, w = 2.5f + layer * 1.5f;
      Leaf(t, 8, y, 200.0f, w, 2.4f, leaf);
      Leaf(t, 8, y, -20.0f, w, 2.4f, leaf);
    }
    t.Disc(8, 4.5f, 1.4f, leaf);
    return;
  }
  // The crown centre follows the trunk. A short trunk ends at y 8 and the final disc reaches down
  // to 9.2, so no gap shows between them.
  const float top = tall ? 5.5f : 7.0f;
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * i + 15.0f;
    Leaf(t, 8, top, a, 4.5f, 3.0f, leaf * (0.85f + 0.05f * i));
  }
  t.Disc(8, top, 2.2f, leaf * 1.05f);
}

// Crop rows at a growth stage; `stage` 0..max.
void Crop(Tile& t, Rgba leaf, float stage, float max, Rgba fruit, bool showFruit) {
  // Adding 1 on both sides keeps stage 0 visible: with max 3 it gives 0.25 and a height of 5.5,
  // while stage 3 gives 1 and a height of 13.
  const float growth = (stage + 1) / (max + 1);
  // The fixed index 40 keeps the blades in the same places at each stage, so a crop appears to
  // grow instead of jumping about.
  Tuft(t, leaf, 5, 3.0f + 10.0f * growth, 40);
  if (showFruit) {
    for (int i = 0; i < 3; ++i) t.Disc(3.5f + i * 4.5f, 14.5f, 1.4f, fruit);
  }
}

void Flower(Tile& t, Rgba petal, Rgba centre, int petals, float radius) {
  Stem(t, 8, 16, 8, 7, 1.0f, STEM);
  Leaf(t, 8, 12, 30, 3.5f, 1.6f, STEM);
  Leaf(t, 8, 13, 150, 3.0f, 1.5f, STEM);
  // Drawn last, so that it covers the top of the stem at y 7.
  Blossom(t, 8, 5.5f, radius, petals, petal, centre);
}

void Tulip(Tile& t, Rgba petal) {
  Stem(t, 8, 16, 8, 7, 1.0f, STEM);
  Leaf(t, 8, 14, 60, 5.0f, 2.0f, STEM);
  Leaf(t, 8, 14, 120, 4.5f, 2.0f, STEM);
  // The disc spans x 5.6 to 10.4, exactly the outer edges of the side petals below. Its top is at
  // 3.1, so the petals stand out above it, the darker middle one highest.
  t.Disc(8, 5.5f, 2.4f, petal);
  t.Rect(5.6f, 2.5f, 6.8f, 5.5f, petal);
  t.Rect(7.4f, 2.0f, 8.6f, 5.5f, petal * 0.85f);
  t.Rect(9.2f, 2.5f, 10.4f, 5.5f, petal);
}

}  // namespace

bool TilePainter::PaintPlant(std::string_view key, Tile& t) {
  t.seeThrough = true;
  t.sprite = true;
  if (key.starts_with("sapling_")) {
    const std::string_view kind = key.substr(8);
    struct Kind {
      std::string_view name;
      uint32_t leaf, trunk;
      bool conifer, tall;
    };
    // Apart from birch, the trunk colours repeat the bark colours of WOODS in PaintWood, where the
    // kind called roofed_oak here is listed as big_oak. Keep the two tables in step.
    static constexpr std::array<Kind, 6> KINDS = {{
        {"oak", 0x4A8A2A, 0x6A5232, false, false},
        {"spruce", 0x3A5E3C, 0x3E2C1A, true, true},
        {"birch", 0x72A044, 0xE0DCD0, false, true},
        {"jungle", 0x34A01C, 0x5C4A1E, false, true},
        {"acacia", 0x6E9A1E, 0x686058, false, false},
        {"roofed_oak", 0x2E5E16, 0x3A2A18, false, false},
    }};
    for (const Kind& k : KINDS) {
      if (k.name == kind) {
        Sapling(t, Rgba::Hex(k.leaf), Rgba::Hex(k.trunk), k.conifer, k.tall);
        return true;
      }
    }
    return false;
  }
  if (key.starts_with("wheat_stage_")) {
    // Reads just the last character, so the key has to end in a single digit: "wheat_stage_3"
    // gives 3. The other staged crops do the same.
    const int stage = key.back() - '0';
    // Turns from green at stage 0 to straw at stage 7, the divisor being the last stage.
    const Rgba leaf = Mix(GRASS, Rgba::Hex(0xC8A840), stage / 7.0f);
    const Rgba ear = Rgba::Hex(0xD8B850);
    // From stage 5 each stalk carries an ear of grain along its tip.
    Tuft(t, leaf, 5, 3.0f + 10.0f * (stage + 1) / 8.0f, 40, [&](float x, float y, float angle) {
      if (stage >= 5) Leaf(t, x, y + 2.5f, angle, 4.0f, 2.0f, ear);
    });
    return true;
  }
  if (key.starts_with("carrots_stage_")) {
    const int stage = key.back() - '0';
    Crop(t, GRASS, static_cast<float>(stage), 3, Rgba::Hex(0xF08A1C), stage == 3);
    return true;
  }
  if (key.starts_with("potatoes_stage_")) {
    const int stage = key.back() - '0';
    Crop(t, Rgba::Hex(0x4E8E2E), static_cast<float>(stage), 3, Rgba::Hex(0xC8A060), stage == 3);
    return true;
  }
  if (key.starts_with("nether_wart_stage_")) {
    const int stage = key.back() - '0';
    const Rgba wart = Rgba::Hex(0xA0262E);
    // Knobbly bulbs on short stalks, bigger and taller with each stage.
    for (int i = 0; i < 3; ++i) {
      // Bulbs start at y 13 and rise 2.5 per stage, the middle one 1.5 higher. At stage 3 the tops
      // are 5.5, 4 and 5.5 and the radius is 2.45.
      const float x = 3.5f + i * 4.5f, top = 13.0f - stage * 2.5f - (i % 2) * 1.5f;
      Stem(t, x, 16, x, top, 0.9f, wart * 0.7f);
      const float r = 1.1f + 0.45f * stage;
      t.Disc(x, top, r, wart);
      t.Disc(x - r * 0.4f, top - r * 0.4f, r * 0.35f, wart * 1.35f);
      // A side bulb appears from stage 1 on; its offset and size follow r, so it stays attached as
      // the main bulb grows.
      if (stage > 0) t.Disc(x + r * 0.9f, top + r * 0.8f, r * 0.5f, wart * 0.85f);
    }
    return true;
  }
  if (key == "deadbush") {
    const Rgba twig = Rgba::Hex(0x7A5A30);
    Stem(t, 8, 16, 8, 9, 1.0f, twig);
    Stem(t, 8, 11, 3, 5, 0.8f, twig);
    Stem(t, 8, 10, 13, 4, 0.8f, twig);
    // This twig and the next begin beside the two side branches; if a branch moves, its twig has
    // to move too.
    Stem(t, 5, 8, 4, 3, 0.6f, twig);
    Stem(t, 11, 7, 13, 2, 0.6f, twig);
  } else if (key == "tallgrass") {
    Tuft(t, GRASS, 7, 13.0f, 42);
  } else if (key == "fern" || key == "double_plant_fern_top") {
    for (int f = 0; f < 3; ++f) {
      const float tx = 3.0f + f * 5.0f, ty = key == "fern" ? 3.0f + f % 2 * 2.0f : 1.0f;
      Stem(t, 8, 16, tx, ty, 0.8f, STEM);
      for (int l = 1; l < 6; ++l) {
        // Places leaf pairs at one to five sixths of the way along the frond. For a fern with f =
        // 0 and l = 3 that is (5.5, 9.5), halfway from (8,16) to (3,3).
        const float px = 8 + (tx - 8) * l / 6.0f, py = 16 + (ty - 16) * l / 6.0f;
        Leaf(t, px, py, 150, 2.4f, 1.2f, GRASS);
        Leaf(t, px, py, 30, 2.4f, 1.2f, GRASS);
      }
    }
  } else if (key == "flower_dandelion") {
    Flower(t, Rgba::Hex(0xF4D81C), Rgba::Hex(0xE8A010), 7, 3.4f);
  } else if (key == "flower_rose") {
    Flower(t, Rgba::Hex(0xD01818), Rgba::Hex(0x7A0808), 5, 3.6f);
  } else if (key == "flower_blue_orchid") {
    Flower(t, Rgba::Hex(0x2EA8E8), Rgba::Hex(0x88E0FF), 5, 4.0f);
  } else if (key == "flower_allium") {
    Stem(t, 8, 16, 8, 6, 0.9f, STEM);
    for (int i = 0; i < 9; ++i) {
      const float a = i * 0.7f;
      // i % 3 puts the florets at radius 0, 1 or 2 in turn while the angle keeps turning, which
      // fills the ball instead of drawing a ring.
      t.Disc(8 + std::cos(a) * 2.0f * (i % 3) / 2, 5 + std::sin(a) * 2.0f * (i % 3) / 2, 1.2f,
             Rgba::Hex(i % 2 ? 0xB860E0 : 0xD890F0));
    }
  } else if (key == "flower_houstonia") {
    Stem(t, 5, 16, 5, 8, 0.7f, STEM);
    Stem(t, 11, 16, 11, 9, 0.7f, STEM);
    Stem(t, 8, 16, 8, 6, 0.7f, STEM);
    Blossom(t, 5, 7.5f, 2.4f, 4, Rgba::Hex(0xE8ECF8), Rgba::Hex(0xE8D040));
    Blossom(t, 11, 8.5f, 2.4f, 4, Rgba::Hex(0xE8ECF8), Rgba::Hex(0xE8D040));
    Blossom(t, 8, 5.5f, 2.4f, 4, Rgba::Hex(0xE8ECF8), Rgba::Hex(0xE8D040));
  } else if (key == "flower_tulip_red") {
    Tulip(t, Rgba::Hex(0xD82020));
  } else if (key == "flower_tulip_orange") {
    Tulip(t, Rgba::Hex(0xF0801C));
  } else if (key == "flower_tulip_white") {
    Tulip(t, Rgba::Hex(0xF0F0F0));
  } else if (key == "flower_tulip_pink") {
    Tulip(t, Rgba::Hex(0xF0A0C0));
  } else if (key == "flower_oxeye_daisy") {
    Flower(t, Rgba::Hex(0xF4F4F0), Rgba::Hex(0xE8C820), 9, 4.4f);
  } else if (key == "mushroom_brown" || key == "mushroom_red") {
    const bool red = key == "mushroom_red";
    const Rgba cap = red ? Rgba::Hex(0xC81E1E) : Rgba::Hex(0x946A48);
    t.Disc(8, 10, 4.5f, cap);
    // Keep the upper half of the disc as a dome, with a shaded rim, on a pale stalk.
    paint::Each(t, [&](int x, int y, float ux, float uy) {
      // Clears whole rows from y 10 down, so the stalk has to be drawn after this pass.
      if (uy >= 10) t.At(x, y) = {};
      if (uy >= 9 && uy < 10 && std::fabs(ux - 8) < 4.5f) t.At(x, y) = cap * 0.75f;
    });
    t.Rect(7, 10, 9, 15, Rgba::Hex(0xE0D8C8));
    if (red) {
      t.Disc(6, 7, 0.8f, Rgba::Hex(0xF4F0E8));
      t.Disc(10, 6.5f, 0.7f, Rgba::Hex(0xF4F0E8));
    }
  } else if (key == "reeds") {
    for (int i = 0; i < 3; ++i) {
      const float x = 3.5f + i * 4.5f;
      t.Rect(x, 0, x + 1.8f, 16, Rgba::Hex(0x8ACB5A));
      t.Rect(x + 1.2f, 0, x + 1.8f, 16, Rgba::Hex(0x6AA03A));
      // Starting at 3 + i staggers the joints: 3, 8, 13 on the first cane and 4, 9, 14 on the
      // second.
      for (float y = 3.0f + i; y < 16; y += 5) t.Rect(x - 0.2f, y, x + 2.0f, y + 0.7f, Rgba::Hex(0xB8E08A));
      Leaf(t, x + 1, 6.0f + i * 2.5f, i % 2 ? 40.0f : 140.0f, 4.0f, 1.4f, Rgba::Hex(0x7AB84A));
    }
  } else if (key == "pumpkin_stem_disconnected" || key == "melon_stem_disconnected") {
    const Rgba stem = key == "pumpkin_stem_disconnected" ? Rgba::Hex(0x8A9A2A) : Rgba::Hex(0x6E9A2A);
    Stem(t, 8, 16, 8, 6, 1.0f, stem);
    Leaf(t, 8, 10, 40, 4.0f, 2.4f, stem);
    Leaf(t, 8, 8, 140, 4.0f, 2.4f, stem);
  } else if (key == "double_plant_sunflower_front") {
    Stem(t, 8, 16, 8, 9, 1.2f, STEM);
    Leaf(t, 8, 13, 20, 5.0f, 2.4f, STEM);
    Blossom(t, 8, 7, 6.0f, 12, Rgba::Hex(0xF4D020), Rgba::Hex(0x6A4018));
  } else if (key == "double_plant_syringa_top") {
    Stem(t, 8, 16, 8, 8, 0.9f, STEM);
    for (int i = 0; i < 12; ++i) {
      const float y = 2.0f + i * 0.7f, spread = 1.0f + i * 0.25f;
      // The scatter reaches `spread` to either side, from 1 at the top to 3.75 at y 9.7, so the
      // cluster widens downward.
      t.Disc(8 + (t.Noise().White(i, 0, 43) - 0.5f) * spread * 2, y, 1.3f,
             Rgba::Hex(i % 2 ? 0xC890D8 : 0xE0B0F0));
    }
  } else if (key == "double_plant_rose_top") {
    Tuft(t, STEM, 4, 10.0f, 44);
    for (int i = 0; i < 4; ++i) {
      // Two rows of two: (3.5,4) and (11.5,4), then (5,9) and (13,9), the lower row shifted
      // sideways by 1.5.
      Blossom(t, 3.5f + (i % 2) * 8 + (i / 2) * 1.5f, 4.0f + (i / 2) * 5.0f, 2.6f, 5, Rgba::Hex(0xD02030),
              Rgba::Hex(0x801018));
    }
  } else if (key == "double_plant_paeonia_top") {
    Tuft(t, STEM, 4, 9.0f, 45);
    for (int i = 0; i < 3; ++i) {
      Blossom(t, 4.0f + i * 4.0f, 5.0f + (i % 2) * 3.0f, 3.4f, 7, Rgba::Hex(0xF0B0D0), Rgba::Hex(0xE080B0));
    }
  } else if (key == "web") {
    const Rgba silk = Rgba::Hex(0xE8E8EC, 0.9f);
    for (int i = 0; i < 8; ++i) {
      const float a = 0.785398f * i;
      t.Line(8, 8, 8 + std::cos(a) * 8, 8 + std::sin(a) * 8, 0.5f, silk);
    }
    for (float r = 2.0f; r < 8.0f; r += 2.0f) {
      for (int i = 0; i < 8; ++i) {
        // Joins neighbouring spokes with straight threads on rings of radius 2, 4 and 6. For i = 7
        // the end angle is a full turn, which closes the ring at the first spoke.
        const float a0 = 0.785398f * i, a1 = 0.785398f * (i + 1);
        t.Line(8 + std::cos(a0) * r, 8 + std::sin(a0) * r, 8 + std::cos(a1) * r, 8 + std::sin(a1) * r, 0.4f,
               silk);
      }
    }
  } else {
    // No key matched, so the flags set at the top are cleared again; otherwise a tile painted
    // elsewhere would still be marked as a sprite.
    t.seeThrough = false;
    t.sprite = false;
    return false;
  }
  return true;
}
