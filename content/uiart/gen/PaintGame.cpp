// Icons of weapons, scores, teams and match results.
#include <string_view>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

constexpr Rgba TEAM1_COLOUR = Rgba::Hex(0x3FAF3F);
constexpr Rgba TEAM2_COLOUR = Rgba::Hex(0xD23C3C);

void Finish(PixelCanvas& c) {
  // The bevel is applied while only the artwork is there, so the outline added next keeps its flat
  // colour.
  c.Bevel(0.35f, 0.3f);
  c.Outline(UiPalette::OUTLINE);
}

void Rifle(PixelCanvas& c, Rgba metal) {
  c.Rect(1, 7, 4, 3, UiPalette::BROWN);
  c.Rect(4, 6, 8, 3, metal);
  c.Rect(11, 6, 4, 2, metal);
  c.Rect(6, 9, 2, 3, UiPalette::BROWN);
  c.Rect(9, 9, 2, 4, metal);
  c.Set(8, 5, metal);
}

// A blocky skull filling w x w cells from (x, y), w = 12 or more.
void Skull(PixelCanvas& c, int x, int y, int w, Rgba bone, Rgba eyes) {
  // All parts use whole-number division. For w = 12 an eye is 3 x 3, the upper skull 12 x 9 and
  // the jaw 8 x 3, set in by 2 on either side.
  const int e = w / 4;
  c.Rect(x, y, w, w * 3 / 4, bone);
  c.Rect(x + w / 6, y + w * 3 / 4, w - 2 * (w / 6), w / 4, bone);
  c.Rect(x + w / 6, y + w / 3, e, e, eyes);
  c.Rect(x + w - w / 6 - e, y + w / 3, e, e, eyes);
  c.Rect(x + w / 2 - 1, y + w / 3 + e, 2, 1, UiPalette::OUTLINE);
  // Two gaps split the teeth into three: for w = 12 they fall on columns x + 4 and x + 7.
  // Multiplying before dividing by 3 keeps the rounding small.
  for (int i = 1; i <= 2; ++i)
    c.Rect(x + w / 6 + i * (w - 2 * (w / 6)) / 3, y + w * 3 / 4 + 1, 1, w / 4 - 1, UiPalette::GREY);
}

void Trophy(PixelCanvas& c, Rgba metal) {
  c.Rect(4, 2, 8, 6, metal);
  c.Polygon({{4, 8}, {12, 8}, {9, 10.5f}, {7, 10.5f}}, metal);
  c.Rect(2, 3, 2, 1, metal);
  c.Rect(1, 3, 1, 3, metal);
  c.Rect(2, 6, 2, 1, metal);
  c.Rect(12, 3, 2, 1, metal);
  c.Rect(14, 3, 1, 3, metal);
  c.Rect(12, 6, 2, 1, metal);
  c.Rect(7, 10, 2, 2, metal);
  c.Rect(4, 12, 8, 2, metal);
}

// A target mark: a ring with four ticks, centred on (cx, cy).
void Reticle(PixelCanvas& c, float cx, float cy, float r, Rgba colour) {
  c.Ring(cx, cy, r - 1.2f, r, colour);
  // The ticks reach from 2 outside the ring to 3 inside its outer edge, so the canvas needs more
  // than r + 2 around the centre.
  c.Line(cx, cy - r - 2, cx, cy - r + 3, 1.6f, colour);
  c.Line(cx, cy + r - 3, cx, cy + r + 2, 1.6f, colour);
  c.Line(cx - r - 2, cy, cx - r + 3, cy, 1.6f, colour);
  c.Line(cx + r - 3, cy, cx + r + 2, cy, 1.6f, colour);
}

void Head(PixelCanvas& c, int x, int y, int w) {
  c.Rect(x, y, w, w, UiPalette::SKIN);
  c.Rect(x, y, w, w / 4, UiPalette::BROWN);
  c.Rect(x + w / 5, y + w / 2, w / 5, w / 6 + 1, UiPalette::OUTLINE);
  // Mirrors the left eye: for w = 12 the eyes start at x + 2 and x + 8, each 2 wide, leaving 2
  // cells at both sides.
  c.Rect(x + w - 2 * (w / 5), y + w / 2, w / 5, w / 6 + 1, UiPalette::OUTLINE);
}

}  // namespace

void UiPainters::WeaponIcon(PixelCanvas& c, int weapon) {
  switch (weapon) {
    case WEAPON_PISTOL:
      c.Rect(3, 5, 10, 3, UiPalette::GREY);
      c.Rect(12, 5, 2, 2, UiPalette::GREY);
      c.Polygon({{4, 8}, {8, 8}, {7, 13.5f}, {3, 13.5f}}, UiPalette::DARK_GREY);
      c.Rect(8, 8, 2, 1, UiPalette::DARK_GREY);
      break;
    case WEAPON_HEAVY:
      c.Rect(1, 5, 14, 4, Rgba::Hex(0x4F6B3A));
      c.Rect(0, 4, 2, 6, UiPalette::DARK_GREY);
      c.Rect(5, 9, 2, 4, UiPalette::DARK_GREY);
      c.Rect(9, 9, 2, 3, UiPalette::DARK_GREY);
      c.Rect(7, 3, 3, 2, UiPalette::DARK_GREY);
      break;
    case WEAPON_KNIFE:
      c.Line(6, 10, 13.5f, 2.5f, 3, UiPalette::LIGHT_GREY);
      c.Line(2.5f, 13.5f, 5.5f, 10.5f, 2.6f, UiPalette::BROWN);
      c.Line(3.5f, 8.5f, 7.5f, 12.5f, 1.6f, UiPalette::DARK_GREY);
      break;
    case WEAPON_EQUIPPED:
      Rifle(c, UiPalette::GREY);
      // Bevels here instead of through Finish so that the tick drawn next stays flat. The outline
      // then goes round rifle and tick together.
      c.Bevel(0.35f, 0.3f);
      c.Line(8.5f, 12.5f, 10.5f, 14.5f, 2, UiPalette::GREEN);
      c.Line(10.5f, 14.5f, 14.5f, 10, 2, UiPalette::GREEN);
      c.Outline(UiPalette::OUTLINE);
      return;
    case WEAPON_BLANK:
      Rifle(c, UiPalette::GREY);
      c.Outline(UiPalette::DARK_GREY);
      // Comes after the outline so that rifle and outline fade alike, and the return keeps Finish
      // from adding another outline.
      c.Fade(0.5f);
      return;
    // Any other weapon value is shown as the plain rifle.
    default:
      Rifle(c, UiPalette::GREY);
      break;
  }
  Finish(c);
}

void UiPainters::Bullets(PixelCanvas& c, int) {
  c.Rect(1, 1, 6, 4, UiPalette::GOLD);
  c.Rect(7, 1, 3, 4, UiPalette::ORANGE);
  c.Rect(10, 2, 1, 2, UiPalette::ORANGE);
  Finish(c);
}

void UiPainters::Clips(PixelCanvas& c, int) {
  c.Rect(3, 2, 6, 7, UiPalette::DARK_GREY);
  c.Rect(4, 1, 4, 1, UiPalette::GOLD);
  c.Rect(4, 5, 4, 1, UiPalette::GREY);
  Finish(c);
}

void UiPainters::StatIcon(PixelCanvas& c, int stat) {
  switch (stat) {
    case STAT_KILLS:
      c.Line(4.5f, 11.5f, 13, 3, 2.6f, UiPalette::LIGHT_GREY);
      c.Line(2.5f, 9.5f, 6.5f, 13.5f, 1.8f, UiPalette::GOLD);
      c.Line(2, 14, 4.5f, 11.5f, 2.2f, UiPalette::BROWN);
      break;
    case STAT_DEATHS:
      Skull(c, 2, 2, 12, UiPalette::WHITE, UiPalette::OUTLINE);
      break;
    case STAT_WIN:
      Trophy(c, UiPalette::GOLD);
      break;
    default:
      // Any other stat shows the same cup as a win, in grey.
      Trophy(c, UiPalette::GREY);
      break;
  }
  Finish(c);
}

void UiPainters::Signal(PixelCanvas& c, int bars) {
  // The number of bars picks one colour for all lit bars; 1 and 0 both give red, though at 0 no
  // bar is lit.
  const Rgba lit = bars >= 4   ? UiPalette::GREEN
                   : bars == 3 ? UiPalette::YELLOW
                   : bars == 2 ? UiPalette::ORANGE
                               : UiPalette::RED;
  for (int i = 0; i < 5; ++i) {
    // Heights go 3, 5, 7, 9, 11 and all bars stand on row 13, so the tallest starts at row 3.
    const int h = 3 + 2 * i;
    c.Rect(2 + 3 * i, 13 - h + 1, 2, h, i < bars ? lit : Rgba::Hex(0x505050));
  }
  c.Bevel(0.3f, 0.2f);
  // The cross fits in the corner above the two shortest bars, and is drawn after the bevel to stay
  // flat.
  if (bars == 0) {
    c.Line(2, 1.5f, 6.5f, 6, 1.6f, UiPalette::RED);
    c.Line(6.5f, 1.5f, 2, 6, 1.6f, UiPalette::RED);
  }
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Rank(PixelCanvas& c, int rank) {
  const Rgba metal = rank == 1 ? UiPalette::GOLD : rank == 2 ? Rgba::Hex(0xC8CDD2) : Rgba::Hex(0xC07A3A);
  c.Polygon({{3, 0.5f}, {7, 0.5f}, {9, 6}, {6, 7}}, UiPalette::BLUE);
  c.Polygon({{9, 0.5f}, {13, 0.5f}, {10, 7}, {7, 6}}, UiPalette::RED);
  c.Disc(8, 9.5f, 5.6f, metal);
  c.Bevel(0.4f, 0.3f);
  // A single character plus the ending zero, so only ranks 0 to 9 give a digit.
  const char digit[2] = {static_cast<char>('0' + rank), 0};
  c.Text(6, 6, digit, Mix(metal, UiPalette::OUTLINE, 0.7f));
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::HeadShotIcon(PixelCanvas& c, int) {
  Head(c, 6, 6, 12);
  c.Bevel(0.25f, 0.25f);
  // Outlines the head before the red mark crosses it, so its edge is already drawn. The second
  // call then takes in the reticle too.
  c.Outline(UiPalette::OUTLINE);
  Reticle(c, 12, 12, 9, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::RevengeIcon(PixelCanvas& c, int) {
  c.Disc(12, 12, 11, UiPalette::DARK_RED);
  c.Ring(12, 12, 9.5f, 11, UiPalette::RED);
  Skull(c, 5, 4, 14, UiPalette::WHITE, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::HeadShotMark(PixelCanvas& c, int) {
  // A bullet's trail running into a head under a red reticle, centred on the sprite.
  c.Rect(7, 13, 14, 3, UiPalette::YELLOW);
  c.Rect(13, 12, 6, 1, UiPalette::ORANGE);
  c.Rect(13, 16, 6, 1, UiPalette::ORANGE);
  // The head spans 17 cells from (26, 6), which puts its middle at (34.5, 14.5), the centre given
  // to the reticle below. Move both together.
  Head(c, 26, 6, 17);
  c.Bevel(0.25f, 0.25f);
  c.Outline(UiPalette::OUTLINE);
  Reticle(c, 34.5f, 14.5f, 11, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::TeamTag(PixelCanvas& c, int tag) {
  // Any tag not named in these two lines counts as an enemy of team 2.
  const bool team1 = tag == TAG_TEAM1_MATE || tag == TAG_TEAM1_ENEMY;
  const bool mate = tag == TAG_TEAM1_MATE || tag == TAG_TEAM2_MATE;
  c.Polygon({{1.5f, 1.5f}, {14.5f, 1.5f}, {14.5f, 8.5f}, {8, 15}, {1.5f, 8.5f}},
            mate ? UiPalette::WHITE : UiPalette::OUTLINE);
  // The smaller shield leaves a rim of the first one visible: white for a mate, dark for an enemy.
  c.Polygon({{3, 3}, {13, 3}, {13, 8}, {8, 13}, {3, 8}}, team1 ? TEAM1_COLOUR : TEAM2_COLOUR);
  c.Text(6, 3, team1 ? "T" : "S", UiPalette::WHITE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Banner(PixelCanvas& c, int banner) {
  Rgba ribbon = UiPalette::GREY;
  // Grey and TIE remain for any banner value without a case of its own.
  std::string_view text = "TIE";
  switch (banner) {
    case BANNER_VICTORY:
      ribbon = UiPalette::GOLD, text = "VICTORY";
      break;
    case BANNER_DEFEAT:
      ribbon = UiPalette::DARK_RED, text = "DEFEAT";
      break;
    case BANNER_TEAM1:
      ribbon = Rgba::Hex(0x2F8F35), text = "TAVORS";
      break;
    case BANNER_TEAM2:
      ribbon = Rgba::Hex(0xA82C2C), text = "SKELLS";
      break;
    default:
      break;
  }
  const int w = c.Width(), h = c.Height();
  const Rgba tail = ribbon * 0.7f;
  // The fifth point pulls the outer edge inwards to form the notch of a ribbon's end.
  c.Polygon({{1, 8}, {12, 8}, {12, h - 2.0f}, {1, h - 2.0f}, {5, (8 + h - 2) * 0.5f}}, tail);
  c.Polygon({{w - 1.0f, 8},
             {w - 12.0f, 8},
             {w - 12.0f, h - 2.0f},
             {w - 1.0f, h - 2.0f},
             {w - 5.0f, (8 + h - 2) * 0.5f}},
            tail);
  // Covers the inner 4 columns of both tails, so it must follow them. The tails reach 3 rows lower
  // and seem to hang behind.
  c.Rect(8, 3, w - 16, h - 8, ribbon);
  c.Bevel(0.35f, 0.35f);
  // The lettering at twice the font's size, with a drop shadow.
  PixelCanvas letters(PixelCanvas::TextWidth(text), 7);
  // This small canvas is only a mask: the loops below ask which cells are opaque and choose the
  // colours themselves.
  letters.Text(0, 0, text, UiPalette::WHITE);
  // Centres the doubled text, 14 rows high, on the ribbon, which is h - 8 high from row 3. With h
  // = 32, y0 is 3 + 10 / 2 = 8.
  const int x0 = (w - 2 * letters.Width()) / 2, y0 = 3 + (h - 8 - 14) / 2;
  // The whole shadow, one pixel down and right, is laid before any white cell. In a single pass a
  // letter's shadow could cover white cells already drawn.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < letters.Width(); ++x) {
        if (!letters.Opaque(x, y)) continue;
        const int d = pass == 0 ? 1 : 0;
        c.Rect(x0 + 2 * x + d, y0 + 2 * y + d, 2, 2, pass == 0 ? UiPalette::OUTLINE : UiPalette::WHITE);
      }
    }
  }
  c.Outline(UiPalette::OUTLINE);
}
