// The on-screen touch controls: the movement pad, its knob and the round action buttons. They are drawn
// light on a see-through dark disc, since the player sets how transparent they are.
#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

constexpr Rgba SYMBOL = Rgba::Hex(0xF4F4F4, 0.9f);

}  // namespace

void UiPainters::PadBase(PixelCanvas& c, int) {
  // m serves as both centre and radius and comes from the width alone, so the canvas has to be
  // square.
  const float m = c.Width() * 0.5f;
  c.Disc(m, m, m - 1, Rgba::Hex(0x000000, 0.35f));
  c.Ring(m, m, m - 4, m - 1, Rgba::Hex(0xFFFFFF, 0.7f));
  c.Ring(m, m, m - 5, m - 4, Rgba::Hex(0x000000, 0.5f));
  // Distances from the centre to an arrow's tip and base, and half its base width, in fixed
  // pixels. On a 64-pixel canvas the upper arrow runs from y = 8 to y = 15.
  const float a = m - 8, b = m - 15, s = 6;
  c.Polygon({{m, m - a}, {m + s, m - b}, {m - s, m - b}}, SYMBOL);
  c.Polygon({{m, m + a}, {m + s, m + b}, {m - s, m + b}}, SYMBOL);
  c.Polygon({{m - a, m}, {m - b, m + s}, {m - b, m - s}}, SYMBOL);
  c.Polygon({{m + a, m}, {m + b, m + s}, {m + b, m - s}}, SYMBOL);
}

void UiPainters::PadKnob(PixelCanvas& c, int) {
  const float m = c.Width() * 0.5f;
  c.Disc(m, m, m - 1, Rgba::Hex(0x202020, 0.8f));
  c.Disc(m, m, m - 3, Rgba::Hex(0xD0D0D0, 0.95f));
  // Shifted up and left so that the knob looks lit from that corner.
  c.Disc(m - 2, m - 2, m - 8, Rgba::Hex(0xF4F4F4, 0.95f));
}

void UiPainters::ControlButton(PixelCanvas& c, int control) {
  // Symbols are laid out on a 32-unit grid and k scales them: a 64-pixel canvas gives k = 2.
  const float n = static_cast<float>(c.Width()), m = n * 0.5f, k = n / 32;
  c.Disc(m, m, m - 1, Rgba::Hex(0x000000, 0.35f));
  c.Ring(m, m, m - 3.5f * k, m - 1, Rgba::Hex(0xFFFFFF, 0.7f));
  switch (control) {
    case CONTROL_ATTACK:
      c.Ring(m, m, 5 * k, 7 * k, SYMBOL);
      // Each tick runs from 10 to 4 units from the centre and so crosses the ring, which lies
      // between 5 and 7.
      c.Rect(m - 1, m - 10 * k, 2, 6 * k, SYMBOL);
      c.Rect(m - 1, m + 4 * k, 2, 6 * k, SYMBOL);
      c.Rect(m - 10 * k, m - 1, 6 * k, 2, SYMBOL);
      c.Rect(m + 4 * k, m - 1, 6 * k, 2, SYMBOL);
      c.Rect(m - 1, m - 1, 2, 2, SYMBOL);
      break;
    case CONTROL_JUMP:
      c.Polygon({{m, 7 * k},
                 {m + 8 * k, m},
                 {m + 3 * k, m},
                 {m + 3 * k, n - 9 * k},
                 {m - 3 * k, n - 9 * k},
                 {m - 3 * k, m},
                 {m - 8 * k, m}},
                SYMBOL);
      break;
    case CONTROL_DASH:
      // Two chevrons pointing right, centred 5 units left and 3 units right of the middle.
      for (float dx : {-5.0f, 3.0f}) {
        c.Line(m + dx * k - 3 * k, m - 7 * k, m + dx * k + 3 * k, m, 3 * k, SYMBOL);
        c.Line(m + dx * k + 3 * k, m, m + dx * k - 3 * k, m + 7 * k, 3 * k, SYMBOL);
      }
      break;
    case CONTROL_SNEAK:
      c.Line(m - 7 * k, m - 6 * k, m, m + 1 * k, 3 * k, SYMBOL);
      c.Line(m, m + 1 * k, m + 7 * k, m - 6 * k, 3 * k, SYMBOL);
      c.Rect(m - 8 * k, m + 5 * k, 16 * k, 3 * k, SYMBOL);
      break;
    default:
      c.Ring(m, m, 5 * k, 8 * k, SYMBOL);
      // Goes over the ring's upper right quarter in the disc's colour. It has to come after the
      // ring and before the arrow head, which sits in that quarter.
      c.Rect(m, m - 9 * k, 9 * k, 9 * k, Rgba::Hex(0x000000, 0.35f));
      c.Polygon({{m - 1 * k, m - 11 * k}, {m + 5 * k, m - 6.5f * k}, {m - 1 * k, m - 2 * k}}, SYMBOL);
      break;
  }
}
