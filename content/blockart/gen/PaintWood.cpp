/*
 * Paints planks, logs and wooden furniture. Plank and log keys carry a wood name that is looked up
 * in one table of colours, and an unknown name returns false before anything is drawn. Furniture
 * keys are matched whole; apart from the chest, they derive their wood tones from the oak plank
 * colour, so changing that entry recolours them together. Details are laid over a finished plank
 * base.
 */
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "content/blockart/gen/PainterKit.h"
#include "content/blockart/gen/TilePainter.h"

using paint::Each;

namespace {

struct WoodKind {
  std::string_view name;
  Rgba plank, bark, crevice;
};

constexpr std::array<WoodKind, 6> WOODS = {{
    {"oak", Rgba::Hex(0xB08A52), Rgba::Hex(0x6A5232), Rgba::Hex(0x463420)},
    {"spruce", Rgba::Hex(0x7C5A34), Rgba::Hex(0x3E2C1A), Rgba::Hex(0x24180C)},
    {"birch", Rgba::Hex(0xD6C68A), Rgba::Hex(0xE6E2D8), Rgba::Hex(0x2E2A26)},
    {"jungle", Rgba::Hex(0xB27A52), Rgba::Hex(0x5C4A1E), Rgba::Hex(0x3A2E10)},
    {"acacia", Rgba::Hex(0xBA6232), Rgba::Hex(0x686058), Rgba::Hex(0x44403A)},
    {"big_oak", Rgba::Hex(0x4E3420), Rgba::Hex(0x3A2A18), Rgba::Hex(0x20160A)},
}};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an unknown
// name; callers must test it before use.
const WoodKind* FindWood(std::string_view name) {
  for (const WoodKind& w : WOODS) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

// Taken by position, so oak has to stay the first entry of WOODS.
const Rgba OAK = WOODS[0].plank;

// A plank box with a dark frame: the sides of furniture.
void Cabinet(Tile& t) {
  paint::Planks(t, OAK);
  paint::Rim(t, 1.0f, OAK * 0.5f);
}

}  // namespace

bool TilePainter::PaintWood(std::string_view key, Tile& t) {
  if (key.starts_with("planks_")) {
    const WoodKind* w = FindWood(key.substr(7));
    if (!w) return false;
    paint::Planks(t, w->plank);
    return true;
  }
  if (key.starts_with("log_")) {
    std::string_view rest = key.substr(4);
    const bool top = rest.ends_with("_top");
    // The suffix must go before the lookup: "log_oak_top" becomes "oak_top", then "oak". Just the
    // view shrinks; `key` keeps its text.
    if (top) rest.remove_suffix(4);
    const WoodKind* w = FindWood(rest);
    if (!w) return false;
    if (top) {
      paint::LogTop(t, w->plank, w->bark);
    } else {
      paint::LogSide(t, w->bark, w->crevice, w->name == "birch");
    }
    return true;
  }
  if (key == "bookshelf") {
    paint::Planks(t, OAK);
    static const Rgba SPINES[6] = {Rgba::Hex(0xA02828), Rgba::Hex(0x2848A0), Rgba::Hex(0x3A8A3A),
                                   Rgba::Hex(0x8A6A2A), Rgba::Hex(0x6A2A7A), Rgba::Hex(0xC0A040)};
    for (int shelf = 0; shelf < 2; ++shelf) {
      const float y0 = 1.0f + shelf * 8.0f;
      t.Rect(0, y0, 16, y0 + 6, OAK * 0.35f);
      for (int b = 0; b < 7; ++b) {
        const float x0 = 1.0f + b * 2.0f;
        // Books are 4 to 6 high and stand on the shelf floor at y0 + 6, so a full-height one just
        // fills the recess.
        const float h = 4.0f + 2.0f * t.Noise().White(b, shelf, 9);
        // The remainder keeps the index below 6 even if the noise returns exactly 1. Index 10
        // instead of 9 keeps colour independent of height.
        const Rgba c = SPINES[static_cast<int>(t.Noise().White(b, shelf, 10) * 6) % 6];
        t.Rect(x0, y0 + 6 - h, x0 + 1.6f, y0 + 6, c);
        t.Rect(x0, y0 + 6 - h + 1, x0 + 1.6f, y0 + 6 - h + 1.6f, c * 1.4f);
      }
    }
  } else if (key == "crafting_table_top") {
    paint::Planks(t, OAK * 0.95f);
    paint::Rim(t, 1.0f, OAK * 0.5f);
    t.Frame(3, 3, 13, 13, 0.8f, OAK * 0.55f);
    t.Line(3, 8, 13, 8, 0.7f, OAK * 0.55f);
    t.Line(8, 3, 8, 13, 0.7f, OAK * 0.55f);
  } else if (key == "crafting_table_side" || key == "crafting_table_front") {
    Cabinet(t);
    // Covers the upper part of the cabinet's rim, so it has to follow Cabinet.
    t.Rect(0, 0, 16, 3, OAK * 0.75f);
    if (key == "crafting_table_front") {
      // A saw and a hammer hanging on the front.
      t.Line(3, 6, 7, 12, 1.2f, Rgba::Hex(0xB8B8C0));
      t.Line(3, 6, 4, 5, 1.4f, Rgba::Hex(0x5A3A20));
      t.Line(11, 5, 11, 13, 1.0f, Rgba::Hex(0x5A3A20));
      t.Rect(9.5f, 5, 12.5f, 7, Rgba::Hex(0x707078));
    } else {
      t.Rect(4, 6, 12, 7, OAK * 0.55f);
      t.Rect(4, 10, 12, 11, OAK * 0.55f);
    }
  } else if (key == "noteblock" || key == "jukebox_side") {
    Cabinet(t);
    if (key == "noteblock") {
      t.Disc(6, 11, 1.8f, Rgba::Hex(0x2A1A10));
      // The stem stands at x 7.4, inside the right edge of the note head at 7.8, so the two join
      // without a gap.
      t.Line(7.4f, 11, 7.4f, 4, 0.9f, Rgba::Hex(0x2A1A10));
      t.Line(7.4f, 4, 10.5f, 5.5f, 1.0f, Rgba::Hex(0x2A1A10));
    }
  } else if (key == "jukebox_top") {
    Cabinet(t);
    t.Rect(3, 6.5f, 13, 9.5f, Rgba::Hex(0x2A1C12));
    t.Rect(4, 7.5f, 12, 8.5f, Rgba::Hex(0x141010));
  } else if (key == "chest_front" || key == "chest_side" || key == "chest_top_bottom") {
    paint::Planks(t, Rgba::Hex(0xA6783A));
    paint::Rim(t, 1.0f, Rgba::Hex(0x4A3018));
    // Front and side share this seam height, so the line runs on around the corner. The clasp on
    // the front is drawn later and straddles it.
    if (key != "chest_top_bottom") t.Rect(0, 5.5f, 16, 6.5f, Rgba::Hex(0x4A3018));
    if (key == "chest_front") {
      t.Rect(7, 4.5f, 9, 8.5f, Rgba::Hex(0xC8C8D0));
      t.Rect(7.5f, 6.5f, 8.5f, 7.5f, Rgba::Hex(0x303038));
    }
  } else if (key == "trapdoor") {
    t.seeThrough = true;
    const Rgba wood = OAK * 0.9f;
    paint::Planks(t, wood);
    paint::Rim(t, 2.0f, wood * 0.7f);
    // Four openings in the hatch.
    for (int i = 0; i < 4; ++i) {
      // Openings start at 3.5 and 8.5 and are 4 wide, which leaves a bar of 1 between them and 1.5
      // of plank inside the rim.
      const float x0 = 3.5f + (i % 2) * 5.0f, y0 = 3.5f + (i / 2) * 5.0f;
      Each(t, [&](int x, int y, float ux, float uy) {
        if (ux >= x0 && ux < x0 + 4 && uy >= y0 && uy < y0 + 4) t.At(x, y) = (wood * 0.3f).WithAlpha(0);
      });
    }
  } else if (key == "ladder") {
    t.seeThrough = true;
    t.sprite = true;
    t.Fill((OAK * 0.4f).WithAlpha(0));
    const Rgba rail = OAK * 0.85f;
    t.Rect(2, 0, 4, 16, rail);
    t.Rect(12, 0, 14, 16, rail);
    // Rungs start at 1.5, 5.5, 9.5 and 13.5. The gap of 2.5 between them also holds across the
    // tile edge, so stacked ladders stay even.
    for (float y = 1.5f; y < 16; y += 4) t.Rect(2, y, 14, y + 1.5f, OAK);
    // The dark edges come after the rungs, so that each rail still reads as one unbroken post.
    t.Rect(2, 0, 2.6f, 16, rail * 0.7f);
    t.Rect(12, 0, 12.6f, 16, rail * 0.7f);
  } else {
    return false;
  }
  return true;
}
