/*
 * Paints the backgrounds of panels, buttons, tabs, slots and bars from a table of styles. Panel
 * looks up the style for its look number, then visits each cell once and measures how far it lies
 * from the outside of the shape. That distance alone decides between edge colour, a one-cell bevel
 * and fill, so any canvas size works without separate drawing steps. A new look needs just a new
 * entry in the table, as long as it uses an existing shape. No state is kept between calls.
 */
#include <cmath>
#include <cstdlib>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

enum class Shape { BOX, CUT_CORNERS, POINT_RIGHT, NOTCH_AND_POINT, NOTCH_LEFT };

// One row of the style table. The distance measured in Panel stops at 3 and reports 4 for all
// deeper cells, so edgeWidth must not exceed 2: with 3, the bevel would cover the whole interior.
struct LookStyle {
  Rgba fill;
  Rgba edge;
  float bevel;    // > 0 raised, < 0 sunken, 0 flat
  bool hollow;    // only the frame is painted
  int edgeWidth;  // cells of edge colour
  Shape shape;
};

// Near-black at the given opacity, the common fill of the translucent looks.
constexpr Rgba Shade(float alpha) {
  return Rgba::Hex(0x0E0F12, alpha);
}
// The light counterpart for borders; its opacity is chosen separately from that of the fill.
constexpr Rgba ShadeEdge(float alpha) {
  return Rgba::Hex(0xD8D8D8, alpha);
}

// Maps a look to its style by value; Panel does not need to know any look by name.
LookStyle StyleOf(int look) {
  using P = UiPainters;
  const Rgba black = UiPalette::OUTLINE;
  switch (look) {
    case P::LIGHT:
      return {Rgba::Hex(0x8C8C8C), black, 0.5f, false, 1, Shape::CUT_CORNERS};
    // A pressed look keeps the edge, width and shape of its raised partner and changes fill and
    // bevel sign, so swapping the two does not move the border.
    case P::LIGHT_PRESSED:
      return {Rgba::Hex(0x555555), black, -0.5f, false, 1, Shape::CUT_CORNERS};
    case P::SLATE:
      return {Rgba::Hex(0x4E5D6E), black, 0.45f, false, 1, Shape::CUT_CORNERS};
    case P::SLATE_PRESSED:
      return {Rgba::Hex(0x34404D), black, -0.45f, false, 1, Shape::CUT_CORNERS};
    case P::DARK:
      return {Rgba::Hex(0x383A3E), black, 0.25f, false, 1, Shape::BOX};
    case P::DARK_BODY:
      return {Rgba::Hex(0x2A2C31), black, 0.2f, false, 1, Shape::BOX};
    case P::TITLE:
      return {Rgba::Hex(0x2D3B4E), black, 0.3f, false, 1, Shape::BOX};
    case P::HEADER:
      return {Rgba::Hex(0x24272D), black, 0.25f, false, 1, Shape::BOX};
    case P::RED_BANNER:
      return {Rgba::Hex(0x8E2222), black, 0.35f, false, 1, Shape::BOX};
    case P::SHADE_35:
      // The flat shades differ in opacity, with the number in the name giving the fill's
      // percentage. SHADE_60 is also the one with square corners.
      return {Shade(0.35f), ShadeEdge(0.25f), 0, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_40:
      return {Shade(0.40f), ShadeEdge(0.28f), 0, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_45:
      return {Shade(0.45f), ShadeEdge(0.32f), 0, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_50:
      return {Shade(0.50f), ShadeEdge(0.32f), 0, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_55:
      return {Shade(0.55f), ShadeEdge(0.35f), 0, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_60:
      return {Shade(0.60f), ShadeEdge(0.35f), 0, false, 1, Shape::BOX};
    case P::SHADE_BUTTON:
      return {Shade(0.50f), ShadeEdge(0.45f), 0.3f, false, 1, Shape::CUT_CORNERS};
    case P::SHADE_PRESSED:
      return {Rgba::Hex(0xFFFFFF, 0.30f), ShadeEdge(0.7f), -0.3f, false, 1, Shape::CUT_CORNERS};
    case P::INPUT:
      return {Shade(0.65f), Rgba::Hex(0x9A9A9A, 0.8f), -0.4f, false, 1, Shape::BOX};
    case P::TEAM1:
      return {Rgba::Hex(0x24752B, 0.65f), ShadeEdge(0.4f), 0.3f, false, 1, Shape::CUT_CORNERS};
    case P::TEAM2:
      return {Rgba::Hex(0x8E2323, 0.65f), ShadeEdge(0.4f), 0.3f, false, 1, Shape::CUT_CORNERS};
    case P::TEAM1_BRIGHT:
      // The bright team looks have a coloured edge two cells wide, which moves the bevel to the
      // third cell.
      return {Rgba::Hex(0x2F9A37, 0.8f), Rgba::Hex(0x9CFF9C, 0.9f), 0.3f, false, 2, Shape::CUT_CORNERS};
    case P::TEAM2_BRIGHT:
      return {Rgba::Hex(0xB42E2E, 0.8f), Rgba::Hex(0xFFA0A0, 0.9f), 0.3f, false, 2, Shape::CUT_CORNERS};
    case P::GROUP_HEADER:
      return {Rgba::Hex(0x1E4D24, 0.6f), ShadeEdge(0.3f), 0.2f, false, 1, Shape::BOX};
    case P::HIGHLIGHT:
      // With hollow set and no bevel, Panel paints the edge cells and leaves the inside as it was.
      return {UiPalette::CLEAR, Rgba::Hex(0xFFFF55), 0, true, 2, Shape::CUT_CORNERS};
    case P::CELL_FRAME:
      return {UiPalette::CLEAR, Rgba::Hex(0x9A9A9A), 0, true, 1, Shape::CUT_CORNERS};
    case P::SLOT_EMPTY:
      return {Rgba::Hex(0x2E3034, 0.85f), black, -0.3f, false, 1, Shape::CUT_CORNERS};
    case P::SLOT_FULL:
      return {Rgba::Hex(0x46586C, 0.9f), black, 0.35f, false, 1, Shape::CUT_CORNERS};
    case P::AVATAR:
      return {Rgba::Hex(0x8B8B8B), black, -0.45f, false, 1, Shape::BOX};
    case P::TAB:
      return {Rgba::Hex(0x55585E), black, 0.4f, false, 1, Shape::CUT_CORNERS};
    case P::TAB_ACTIVE:
      return {Rgba::Hex(0x3F8F3F), black, 0.4f, false, 1, Shape::CUT_CORNERS};
    case P::ARROW_TAB_FIRST:
      return {Rgba::Hex(0x55585E), black, 0.4f, false, 1, Shape::POINT_RIGHT};
    case P::ARROW_TAB_MIDDLE:
      return {Rgba::Hex(0x55585E), black, 0.4f, false, 1, Shape::NOTCH_AND_POINT};
    case P::ARROW_TAB_LAST:
      return {Rgba::Hex(0x55585E), black, 0.4f, false, 1, Shape::NOTCH_LEFT};
    // The active tabs repeat the idle ones with a green fill; shape, edge and bevel have to stay
    // equal for a tab to keep its outline when it is selected.
    case P::ARROW_TAB_FIRST_ACTIVE:
      return {Rgba::Hex(0x3F8F3F), black, 0.4f, false, 1, Shape::POINT_RIGHT};
    case P::ARROW_TAB_MIDDLE_ACTIVE:
      return {Rgba::Hex(0x3F8F3F), black, 0.4f, false, 1, Shape::NOTCH_AND_POINT};
    case P::ARROW_TAB_LAST_ACTIVE:
      return {Rgba::Hex(0x3F8F3F), black, 0.4f, false, 1, Shape::NOTCH_LEFT};
    case P::BAR_BACK:
      return {Rgba::Hex(0x1C1D20, 0.85f), Rgba::Hex(0x6A6A6A), -0.3f, false, 1, Shape::BOX};
    case P::BAR_FILL:
      // With edgeWidth 0 the edge colour is not painted, and the bevel falls on the outermost
      // cells.
      return {Rgba::Hex(0xE6E6E6), Rgba::Hex(0xFFFFFF), 0.3f, false, 0, Shape::BOX};
    case P::DIVIDER:
      return {Rgba::Hex(0xA8A8A8, 0.8f), Rgba::Hex(0x6A6A6A, 0.8f), 0.5f, false, 0, Shape::BOX};
    case P::PROGRESS_BACK:
      return {Rgba::Hex(0x16171A, 0.8f), Rgba::Hex(0x7A7A7A, 0.9f), -0.3f, false, 1, Shape::CUT_CORNERS};
    case P::PROGRESS_FILL:
      return {Rgba::Hex(0xF0C030), Rgba::Hex(0xA07010), 0.45f, false, 0, Shape::BOX};
    case P::COUNTDOWN_BAND:
      return {Shade(0.6f), Rgba::Hex(0xFF5555, 0.8f), 0, false, 1, Shape::BOX};
    case P::PLAIN_WHITE:
      // No edge and no bevel, so each cell gets the plain fill.
      return {Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFFFFF), 0, false, 0, Shape::BOX};
    case P::PLAIN_BLACK:
      return {Rgba::Hex(0x000000), Rgba::Hex(0x000000), 0, false, 0, Shape::BOX};
    default:
      // An unknown look shows up as a magenta box instead of failing.
      return {Rgba::Hex(0xFF00FF), black, 0, false, 1, Shape::BOX};
  }
}

// Whether a cell belongs to the panel's shape; arrow tabs point or notch over a depth of half their height.
bool InShape(Shape shape, int x, int y, int w, int h) {
  const float half = h * 0.5f;
  // Measured from the cell's centre, so the rows above and below the middle give equal values and
  // the shape is symmetric.
  const float fromMiddle = std::fabs(y + 0.5f - half);
  const float depth = 20;  // cells; the tabs are 72 units high and overlap by about 40
  switch (shape) {
    case Shape::BOX:
      return true;
    case Shape::CUT_CORNERS:
      // Drops just the four corner cells.
      return !((x == 0 || x == w - 1) && (y == 0 || y == h - 1));
    case Shape::POINT_RIGHT:
      // The limit moves by one cell per row, a slope of 45 degrees. With h = 36 the top row ends
      // at w - 19.5 and a middle row at w - 2.5. Above h = 40 the tip would pass the canvas border
      // and be cut off.
      return x + 0.5f <= w - depth + (half - fromMiddle);
    case Shape::NOTCH_LEFT:
      return x + 0.5f >= depth - (half - fromMiddle);
    case Shape::NOTCH_AND_POINT:
      return InShape(Shape::POINT_RIGHT, x, y, w, h) && InShape(Shape::NOTCH_LEFT, x, y, w, h);
  }
  return true;
}

}  // namespace

void UiPainters::Panel(PixelCanvas& c, int look) {
  const LookStyle s = StyleOf(look);
  const int w = c.Width(), h = c.Height();
  // Cells beyond the canvas count as outside, which gives a shape that fills the canvas an edge
  // along its border.
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && InShape(s.shape, x, y, w, h); };
  // Distance in cells to the outside of the shape, up to 3, and whether the outside lies up or left.
  auto ring = [&](int x, int y, bool& upLeft) {
    for (int d = 1; d <= 3; ++d) {
      // The comma expression sets the flag and returns d. Up and left are tested first, so a cell
      // equally near to both sides, such as the top right corner, counts as lit. In a 40 x 20 box,
      // cell (5, 1) gives 2 and up.
      if (!in(x, y - d) || !in(x - d, y)) return upLeft = true, d;
      if (!in(x, y + d) || !in(x + d, y)) return upLeft = false, d;
      // Slanted sides form steps, and without the diagonal test the edge would join at the cells'
      // corners alone. The cut corners are exempt, as cell (1, 1) would otherwise become edge.
      if (s.shape != Shape::BOX && s.shape != Shape::CUT_CORNERS &&
          (!in(x - d, y - d) || !in(x - d, y + d) || !in(x + d, y - d) || !in(x + d, y + d))) {
        return upLeft = (!in(x - d, y - d) || !in(x - d, y + d)), d;
      }
    }
    return 4;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      bool upLeft = false;
      const int d = ring(x, y, upLeft);
      if (d <= s.edgeWidth) {
        c.Set(x, y, s.edge);
      } else if (d == s.edgeWidth + 1 && s.bevel != 0) {
        // A raised panel is light at the top and left; a negative bevel swaps the sides.
        const bool light = (s.bevel > 0) == upLeft;
        const Rgba base = s.hollow ? s.edge : s.fill;
        const float k = std::fabs(s.bevel);
        // The mixing partner carries the base's alpha, so translucent panels keep their opacity in
        // the bevel. The dark side is weaker: a bevel of 0.5 mixes in 0.5 white or 0.4 black.
        c.Set(x, y, light ? Mix(base, Rgba{1, 1, 1, base.a}, k) : Mix(base, Rgba{0, 0, 0, base.a}, k * 0.8f));
      } else if (!s.hollow) {
        c.Set(x, y, s.fill);
      }
    }
  }
}
