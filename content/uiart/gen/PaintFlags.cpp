// Region flags of the server list, on a 32 x 24 grid.
#include <cmath>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

void SmallStar(PixelCanvas& c, int x, int y, Rgba colour) {
  c.Set(x, y, colour);
  c.Set(x - 1, y, colour);
  c.Set(x + 1, y, colour);
  c.Set(x, y - 1, colour);
  c.Set(x, y + 1, colour);
}

}  // namespace

void UiPainters::Flag(PixelCanvas& c, int flag) {
  const int w = c.Width(), h = c.Height();
  const Rgba white = Rgba::Hex(0xFFFFFF);
  switch (flag) {
    case FLAG_EU:
      c.Rect(0, 0, w, h, Rgba::Hex(0x003399));
      for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees, in radians, place twelve stars on a circle. On the 32 x 24 grid the
        // first lands on (23, 12).
        const float a = i * 0.5235988f;
        c.Set(static_cast<int>(std::floor(w * 0.5f + 7.5f * std::cos(a))),
              static_cast<int>(std::floor(h * 0.5f + 7.5f * std::sin(a))), Rgba::Hex(0xFFCC00));
      }
      break;
    case FLAG_US:
      // Maps each row to one of 13 stripes, even ones red. With 24 rows, row 13 is the first of
      // stripe 7, so the 13-row blue field covers exactly stripes 0 to 6.
      for (int y = 0; y < h; ++y) c.Rect(0, y, w, 1, (y * 13 / h) % 2 == 0 ? Rgba::Hex(0xB22234) : white);
      c.Rect(0, 0, 14, 13, Rgba::Hex(0x3C3B6E));
      for (int y = 1; y < 12; y += 2) {
        // The first column alternates between 1 and 2 from one star row to the next, which
        // staggers the stars.
        for (int x = 1 + (y / 2) % 2; x < 13; x += 2) c.Set(x, y, white);
      }
      break;
    case FLAG_SG:
      c.Rect(0, 0, w, h / 2, Rgba::Hex(0xEF3340));
      c.Rect(0, h / 2, w, h - h / 2, white);
      c.Disc(8, 6, 4.2f, white);
      // A red disc moved 1.6 to the right covers most of the white one and leaves a crescent.
      c.Disc(9.6f, 6, 3.8f, Rgba::Hex(0xEF3340));
      for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, straight up, and goes on in steps of 72 degrees; the first star
        // lands on (12, 4).
        const float a = -1.5707964f + i * 1.2566371f;
        c.Set(static_cast<int>(12.5f + 2.3f * std::cos(a)), static_cast<int>(6.5f + 2.3f * std::sin(a)),
              white);
      }
      break;
    case FLAG_JP:
      c.Rect(0, 0, w, h, white);
      c.Disc(w * 0.5f, h * 0.5f, 7.2f, Rgba::Hex(0xBC002D));
      break;
    default:
      c.Rect(0, 0, w, h, Rgba::Hex(0x012169));
      // Layers inside the 16 x 12 corner: wide white diagonals, thin red ones, then the white
      // cross and the red cross over them. Another order would let the diagonals cut through the
      // cross.
      c.Line(0, 0, 16, 12, 2.6f, white);
      c.Line(16, 0, 0, 12, 2.6f, white);
      c.Line(0, 0, 16, 12, 1, Rgba::Hex(0xC8102E));
      c.Line(16, 0, 0, 12, 1, Rgba::Hex(0xC8102E));
      c.Rect(6, 0, 4, 12, white);
      c.Rect(0, 4, 16, 4, white);
      c.Rect(7, 0, 2, 12, Rgba::Hex(0xC8102E));
      c.Rect(0, 5, 16, 2, Rgba::Hex(0xC8102E));
      SmallStar(c, 8, 18, white);
      SmallStar(c, 24, 5, white);
      SmallStar(c, 20, 11, white);
      SmallStar(c, 28, 10, white);
      SmallStar(c, 24, 19, white);
      c.Set(26, 14, white);
      break;
  }
  // Drawn last so that no flag's artwork covers the border.
  c.Frame(0, 0, w, h, UiPalette::OUTLINE);
}
