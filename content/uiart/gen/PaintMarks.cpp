// Marks, arrows and small controls.
#include <cmath>
#include <utility>
#include <vector>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

// Turns points drawn pointing up on an n x n grid so that they point in the given direction.
Points Turn(const Points& up, int direction, float n) {
  // The tip (8, 2.5) on a 16 grid becomes (8, 13.5) for DOWN, (2.5, 8) for LEFT and (13.5, 8) for
  // RIGHT. DOWN and LEFT are mirrorings, which equal turns just for shapes symmetric about the
  // middle column. Unknown directions leave the points as they are.
  Points out;
  for (auto [x, y] : up) {
    switch (direction) {
      case UiPainters::DOWN:
        out.emplace_back(x, n - y);
        break;
      case UiPainters::LEFT:
        out.emplace_back(y, x);
        break;
      case UiPainters::RIGHT:
        out.emplace_back(n - y, x);
        break;
      default:
        out.emplace_back(x, y);
        break;
    }
  }
  return out;
}

void TurnedLine(PixelCanvas& c, int direction, float x0, float y0, float x1, float y1, float t, Rgba colour) {
  // The canvas width serves as grid size, so the canvas must be square and the coordinates drawn
  // for that size.
  const Points p = Turn({{x0, y0}, {x1, y1}}, direction, static_cast<float>(c.Width()));
  c.Line(p[0].first, p[0].second, p[1].first, p[1].second, t, colour);
}

void Finish(PixelCanvas& c) {
  // Outline paints empty cells alone, so the bevelled rim stays visible inside it.
  c.Bevel(0.35f, 0.3f);
  c.Outline(UiPalette::OUTLINE);
}

}  // namespace

void UiPainters::TriangleArrow(PixelCanvas& c, int direction) {
  // The points are turned before Finish runs, so the light comes from the upper left whichever way
  // the arrow points.
  c.Polygon(Turn({{8, 2.5f}, {14.5f, 12.5f}, {1.5f, 12.5f}}, direction, 16), UiPalette::YELLOW);
  Finish(c);
}

void UiPainters::ChevronArrow(PixelCanvas& c, int direction) {
  // Both strokes end in (8, 5); the round ends of Line close the joint.
  TurnedLine(c, direction, 3, 11.5f, 8, 5, 3.4f, UiPalette::WHITE);
  TurnedLine(c, direction, 8, 5, 13, 11.5f, 3.4f, UiPalette::WHITE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::BlockArrow(PixelCanvas& c, int direction) {
  c.Polygon(Turn({{8, 1.5f}, {14.5f, 8}, {10, 8}, {10, 14.5f}, {6, 14.5f}, {6, 8}, {1.5f, 8}}, direction, 16),
            UiPalette::GREEN);
  Finish(c);
}

void UiPainters::Plus(PixelCanvas& c, int) {
  c.Rect(6, 2, 4, 12, UiPalette::GREEN);
  c.Rect(2, 6, 12, 4, UiPalette::GREEN);
  Finish(c);
}

void UiPainters::Minus(PixelCanvas& c, int) {
  // The same bar as the horizontal one of Plus, so the two signs match in size and position.
  c.Rect(2, 6, 12, 4, UiPalette::RED);
  Finish(c);
}

void UiPainters::Yes(PixelCanvas& c, int) {
  c.Line(2.5f, 8.5f, 6.5f, 12.5f, 3.2f, UiPalette::GREEN);
  c.Line(6.5f, 12.5f, 13.5f, 3.5f, 3.2f, UiPalette::GREEN);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::No(PixelCanvas& c, int) {
  c.Line(3.5f, 3.5f, 12.5f, 12.5f, 3.2f, UiPalette::RED);
  c.Line(12.5f, 3.5f, 3.5f, 12.5f, 3.2f, UiPalette::RED);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::CheckBox(PixelCanvas& c, int state) {
  c.Rect(1, 1, 12, 12, UiPalette::LIGHT_GREY);
  c.Rect(2, 2, 10, 10, Rgba::Hex(0x2B2D31));
  // 1 is a tick and 2 a cross; any other state leaves the box empty. Both signs stay within the
  // dark field, so the outline is the same for each state.
  if (state == 1) {
    c.Line(3.5f, 7.5f, 6, 10, 2.2f, UiPalette::GREEN);
    c.Line(6, 10, 10.5f, 3.5f, 2.2f, UiPalette::GREEN);
  } else if (state == 2) {
    c.Line(4, 4, 10, 10, 2, UiPalette::RED);
    c.Line(10, 4, 4, 10, 2, UiPalette::RED);
  }
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Radio(PixelCanvas& c, int on) {
  c.Disc(8, 8, 6.6f, UiPalette::LIGHT_GREY);
  c.Disc(8, 8, 5, Rgba::Hex(0x2B2D31));
  // Any value other than 0 counts as on.
  if (on) {
    c.Disc(8, 8, 3.2f, UiPalette::GREEN);
    c.Set(7, 6, Mix(UiPalette::GREEN, UiPalette::WHITE, 0.6f));
  }
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Star(PixelCanvas& c, int) {
  Points p;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, since y grows downwards, and goes on in steps of 36 degrees. Even points
    // lie on the outer radius and odd ones on the inner: point 0 is (6, 1).
    const float a = -1.5707964f + i * 0.62831855f;
    const float r = i % 2 ? 2.3f : 5.4f;
    p.emplace_back(6 + r * std::cos(a), 6.4f + r * std::sin(a));
  }
  c.Polygon(p, UiPalette::YELLOW);
  c.Bevel(0.4f, 0.35f);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Coin(PixelCanvas& c, int) {
  c.Disc(10, 9.5f, 8.6f, UiPalette::GOLD);
  c.Disc(10, 9.5f, 6.4f, UiPalette::YELLOW);
  c.Rect(9, 5, 2, 9, UiPalette::GOLD);
  c.Rect(7, 5, 6, 1, UiPalette::GOLD);
  c.Rect(7, 13, 6, 1, UiPalette::GOLD);
  c.Set(6, 6, UiPalette::WHITE);
  c.Set(5, 7, UiPalette::WHITE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Lock(PixelCanvas& c, int) {
  c.Ring(8, 7, 2.2f, 4.6f, UiPalette::LIGHT_GREY);
  // The body covers the ring from its centre row downwards, which leaves the upper half as the
  // shackle.
  c.Rect(2, 7, 12, 8, UiPalette::GOLD);
  c.Bevel(0.35f, 0.3f);
  c.Rect(7, 9, 2, 2, UiPalette::OUTLINE);
  c.Rect(7, 11, 2, 2, UiPalette::OUTLINE);
  c.Outline(UiPalette::OUTLINE);
}

void UiPainters::Warning(PixelCanvas& c, int) {
  c.Polygon({{8, 0.8f}, {15.4f, 14.6f}, {0.6f, 14.6f}}, UiPalette::YELLOW);
  c.Bevel(0.3f, 0.3f);
  c.Rect(7, 5, 2, 5, UiPalette::OUTLINE);
  // Row 10 stays yellow and separates the dot from the bar, which ends at row 9.
  c.Rect(7, 11, 2, 2, UiPalette::OUTLINE);
  c.Outline(UiPalette::OUTLINE);
}
