// Icons of the screens' buttons and headers, on a 16 x 16 grid.
#include <cmath>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

// Bevel has to come first: it shades the cells that border empty ones, and after Outline those
// would be the outline's own cells.
void Finish(PixelCanvas& c) {
  c.Bevel(0.35f, 0.3f);
  c.Outline(UiPalette::OUTLINE);
}

// A small blocky figure whose head's top-left cell is (x, y): 4 x 4 head, 6 x 5 body.
void Figure(PixelCanvas& c, int x, int y, Rgba shirt) {
  // The body starts at y + 5 while the head ends at y + 3. The empty row between them is filled by
  // the later Outline and reads as a dark neck line. With the outline, the figure needs x >= 2 and
  // y >= 1 to fit.
  c.Rect(x - 1, y + 5, 6, 5, shirt);
  c.Rect(x, y, 4, 4, UiPalette::SKIN);
  c.Rect(x, y, 4, 1, UiPalette::BROWN);
  c.Set(x + 1, y + 2, UiPalette::OUTLINE);
  c.Set(x + 2, y + 2, UiPalette::OUTLINE);
}

}  // namespace

void UiPainters::Chat(PixelCanvas& c, int) {
  c.Rect(1, 2, 14, 9, UiPalette::WHITE);
  // The emptied corners touch painted cells, so Outline colours them and the bubble looks rounded.
  c.Set(1, 2, UiPalette::CLEAR);
  c.Set(14, 2, UiPalette::CLEAR);
  c.Set(1, 10, UiPalette::CLEAR);
  c.Set(14, 10, UiPalette::CLEAR);
  // The tail starts inside the bubble's last row, which joins the two into one silhouette without
  // a line between them.
  c.Polygon({{3, 10}, {8, 10}, {3, 14.5f}}, UiPalette::WHITE);
  for (int x : {4, 7, 10}) c.Rect(x, 6, 2, 2, UiPalette::DARK_GREY);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Clock(PixelCanvas& c, int) {
  c.Disc(8, 8, 7, UiPalette::LIGHT_GREY);
  c.Disc(8, 8, 5.6f, UiPalette::WHITE);
  // The comparison adds one row to the side marks: those at x = 7 are 2 x 1, the others 2 x 2.
  for (auto [x, y] : {std::pair{7, 3}, {7, 12}, {3, 7}, {12, 7}})
    c.Rect(x, y, 2, 1 + (x != 7), UiPalette::GREY);
  c.Rect(7, 4, 2, 5, UiPalette::OUTLINE);
  c.Rect(7, 7, 4, 2, UiPalette::OUTLINE);
  // Painted after both hands, since the pivot cell belongs to each of them.
  c.Set(7, 7, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Eye(PixelCanvas& c, int) {
  c.Polygon({{0.8f, 8}, {5, 3.6f}, {11, 3.6f}, {15.2f, 8}, {11, 12.4f}, {5, 12.4f}}, UiPalette::WHITE);
  // Painted from back to front: iris, pupil, then the glint at (6, 6), which lies in the iris just
  // outside the pupil.
  c.Disc(8, 8, 3.4f, UiPalette::BLUE);
  c.Disc(8, 8, 1.6f, UiPalette::OUTLINE);
  c.Set(6, 6, UiPalette::WHITE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Gear(PixelCanvas& c, int) {
  for (int i = 0; i < 8; ++i) {
    // Steps of 45 degrees give eight thick spokes from the centre. The disc of radius 5 then
    // covers their inner parts, so that just the tips remain as teeth.
    const float a = i * 0.7853982f;
    c.Line(8, 8, 8 + 6.6f * std::cos(a), 8 + 6.6f * std::sin(a), 3.2f, UiPalette::GREY);
  }
  c.Disc(8, 8, 5, UiPalette::LIGHT_GREY);
  c.Bevel(0.3f, 0.35f);
  c.Disc(8, 8, 2.2f, UiPalette::DARK_GREY);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Person(PixelCanvas& c, int people) {
  switch (people) {
    case GROUP:
      // The two bodies meet between x = 7 and x = 8 without a free cell, so Finish shades and
      // outlines them as one group.
      Figure(c, 9, 2, UiPalette::DARK_GREEN);
      Figure(c, 3, 4, UiPalette::BLUE);
      break;
    case FRAMED:
      // All details lie inside the card, so the bevel and outline of Finish follow the card's
      // border alone.
      c.Rect(1, 3, 14, 11, UiPalette::LIGHT_GREY);
      c.Rect(2, 4, 12, 9, UiPalette::WHITE);
      c.Rect(3, 5, 4, 4, UiPalette::SKIN);
      c.Rect(3, 5, 4, 1, UiPalette::BROWN);
      c.Rect(3, 9, 4, 3, UiPalette::BLUE);
      for (int y : {6, 8, 10}) c.Rect(8, y, 5, 1, UiPalette::GREY);
      break;
    case BUST:
      // Row 8 stays empty between head and body. Bevel therefore darkens the chin and lightens the
      // shoulders, and Outline fills the row. The default figure does the same with row 7.
      c.Rect(4, 1, 8, 7, UiPalette::SKIN);
      c.Rect(4, 1, 8, 2, UiPalette::BROWN);
      c.Rect(5, 4, 2, 2, UiPalette::OUTLINE);
      c.Rect(9, 4, 2, 2, UiPalette::OUTLINE);
      c.Rect(2, 9, 12, 6, UiPalette::BLUE);
      break;
    default:
      c.Rect(5, 1, 6, 6, UiPalette::SKIN);
      c.Rect(5, 1, 6, 2, UiPalette::BROWN);
      c.Set(6, 4, UiPalette::OUTLINE);
      c.Set(9, 4, UiPalette::OUTLINE);
      c.Rect(3, 8, 10, 7, UiPalette::BLUE);
      break;
  }
  Finish(c);
}

void UiPainters::Shirt(PixelCanvas& c, int) {
  c.Polygon({{1, 4},
             {5, 1.5f},
             {11, 1.5f},
             {15, 4},
             {13.5f, 7.5f},
             {11.5f, 6.5f},
             {11.5f, 14.5f},
             {4.5f, 14.5f},
             {4.5f, 6.5f},
             {2.5f, 7.5f}},
            Rgba::Hex(0x3FB8C8));
  // The neckline is cut before Finish, so that bevel and outline follow the cut as well.
  c.Rect(6, 1, 4, 2, UiPalette::CLEAR);
  Finish(c);
}

void UiPainters::Cape(PixelCanvas& c, int) {
  c.Polygon({{4.5f, 2}, {11.5f, 2}, {14, 14.5f}, {2, 14.5f}}, UiPalette::RED);
  // Bevelled before the collar is added, which keeps the gold flat although it lies on the edge of
  // the shape.
  c.Bevel(0.3f, 0.35f);
  c.Rect(4, 1, 8, 2, UiPalette::GOLD);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Exit(PixelCanvas& c, int) {
  c.Rect(2, 1, 8, 14, UiPalette::BROWN);
  c.Rect(3, 2, 6, 12, Rgba::Hex(0x6A4320));
  c.Set(7, 8, UiPalette::YELLOW);
  // The arrow comes after the door because its shaft runs over the door's right edge; starting at
  // x = 8, it leaves the knob at x = 7 visible.
  c.Rect(8, 7, 4, 2, UiPalette::RED);
  c.Polygon({{11, 4}, {15, 8}, {11, 12}}, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Filter(PixelCanvas& c, int) {
  c.Polygon({{1.5f, 2}, {14.5f, 2}, {9.5f, 8}, {9.5f, 14.5f}, {6.5f, 12.5f}, {6.5f, 8}},
            UiPalette::LIGHT_GREY);
  Finish(c);
}

void UiPainters::Refresh(PixelCanvas& c, int) {
  c.Ring(8, 8.5f, 3, 6, UiPalette::GREEN);
  // Opens the ring in its upper right quarter. The arrowhead must be painted afterwards, as it
  // reaches into the cleared cells.
  c.Rect(8, 0, 8, 6, UiPalette::CLEAR);
  c.Polygon({{7, 0.5f}, {12, 4}, {7, 7.5f}}, UiPalette::GREEN);
  Finish(c);
}

void UiPainters::Return(PixelCanvas& c, int) {
  c.Ring(9, 9, 1.5f, 5, UiPalette::YELLOW);
  // Keeps the right half of the ring. The two bars then lengthen its open ends to the left, and
  // the arrowhead is centred on the upper bar at y = 5.5.
  c.Rect(0, 0, 9, 16, UiPalette::CLEAR);
  c.Rect(5, 4, 4, 3, UiPalette::YELLOW);
  c.Rect(6, 11, 3, 3, UiPalette::YELLOW);
  c.Polygon({{0.8f, 5.5f}, {5.5f, 1}, {5.5f, 10}}, UiPalette::YELLOW);
  Finish(c);
}

void UiPainters::Dice(PixelCanvas& c, int) {
  c.Rect(2, 2, 12, 12, UiPalette::WHITE);
  c.Bevel(0.2f, 0.35f);
  // Pips of 2 x 2 start at 4, 7 and 10, which leaves equal margins on a face covering 2..13.
  for (auto [x, y] : {std::pair{4, 4}, {10, 4}, {7, 7}, {4, 10}, {10, 10}})
    c.Rect(x, y, 2, 2, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Play(PixelCanvas& c, int) {
  c.Polygon({{3.5f, 1.5f}, {14, 8}, {3.5f, 14.5f}}, UiPalette::GREEN);
  Finish(c);
}

void UiPainters::Create(PixelCanvas& c, int) {
  c.Rect(2, 1, 9, 13, UiPalette::WHITE);
  for (int y : {3, 5, 7}) c.Rect(4, y, 5, 1, UiPalette::GREY);
  // Bevelled while the sheet is alone on the canvas; the plus sign added below touches empty cells
  // and would otherwise be shaded too.
  c.Bevel(0.2f, 0.3f);
  c.Rect(11, 7, 2, 8, UiPalette::GREEN);
  c.Rect(8, 10, 8, 2, UiPalette::GREEN);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Gamepad(PixelCanvas& c, int) {
  c.Rect(1, 5, 14, 6, UiPalette::DARK_GREY);
  c.Rect(1, 11, 4, 3, UiPalette::DARK_GREY);
  c.Rect(11, 11, 4, 3, UiPalette::DARK_GREY);
  c.Bevel(0.3f, 0.3f);
  // The two bars cross at (4, 8) and form a small directional pad.
  c.Rect(3, 8, 3, 1, UiPalette::LIGHT_GREY);
  c.Rect(4, 7, 1, 3, UiPalette::LIGHT_GREY);
  c.Set(11, 7, UiPalette::RED);
  c.Set(12, 9, UiPalette::GREEN);
  c.Set(10, 9, UiPalette::BLUE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::GrassBlock(PixelCanvas& c, int) {
  // The three faces meet at (8, 8), and their different browns and greens give the light, so no
  // Bevel is used. The two darker grass strips come last because they cover the top 2 units of the
  // side faces.
  c.Polygon({{1, 11.5f}, {1, 4.5f}, {8, 8}, {8, 15}}, Rgba::Hex(0x8B5E34));
  c.Polygon({{8, 8}, {15, 4.5f}, {15, 11.5f}, {8, 15}}, Rgba::Hex(0x6B4626));
  c.Polygon({{8, 1}, {15, 4.5f}, {8, 8}, {1, 4.5f}}, Rgba::Hex(0x5DBB3F));
  c.Polygon({{1, 4.5f}, {8, 8}, {8, 10}, {1, 6.5f}}, Rgba::Hex(0x4A9A32));
  c.Polygon({{8, 8}, {15, 4.5f}, {15, 6.5f}, {8, 10}}, Rgba::Hex(0x3E8129));
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::GameMode(PixelCanvas& c, int mode) {
  // WeaponIcon gets the whole canvas, and the Finish at the end is skipped for this mode.
  if (mode == MODE_KNIFE) return WeaponIcon(c, WEAPON_KNIFE);
  if (mode == MODE_FLAG) {
    c.Rect(3, 1, 2, 14, UiPalette::BROWN);
    c.Polygon({{5, 1.5f}, {14.5f, 5}, {5, 8.5f}}, UiPalette::RED);
    c.Rect(1, 13, 6, 2, UiPalette::GREY);
  } else {
    // Any mode other than knife or flag shows two opposing figures.
    Figure(c, 2, 2, UiPalette::DARK_GREEN);
    Figure(c, 10, 4, UiPalette::RED);
  }
  Finish(c);
}
