// Sprites of the head-up display: crosshairs, scope, damage marks, health bars and the loading spinner.
#include <algorithm>
#include <cmath>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

// The four 2 x 6 arms stop one cell short of the 2 x 2 dot in the middle. Outline fills those gaps
// too, so the dot stays set off from the arms. The layout is symmetric about (10, 10).
void UiPainters::Crosshair(PixelCanvas& c, int) {
  c.Rect(9, 2, 2, 6, UiPalette::WHITE);
  c.Rect(9, 12, 2, 6, UiPalette::WHITE);
  c.Rect(2, 9, 6, 2, UiPalette::WHITE);
  c.Rect(12, 9, 6, 2, UiPalette::WHITE);
  c.Rect(9, 9, 2, 2, UiPalette::WHITE);
  c.Outline(UiPalette::OUTLINE.WithAlpha(0.6f));
}

void UiPainters::CrosshairArm(PixelCanvas& c, int) {
  c.Rect(1, 1, 8, 8, UiPalette::OUTLINE.WithAlpha(0.5f));
  // Rect replaces cells instead of blending, so the inner 6 x 6 ends at alpha 0.6 and the one-cell
  // rim keeps 0.5.
  c.Rect(2, 2, 6, 6, UiPalette::OUTLINE.WithAlpha(0.6f));
  for (auto [x, y] : {std::pair{1, 1}, {8, 1}, {1, 8}, {8, 8}}) c.Set(x, y, UiPalette::CLEAR);
}

void UiPainters::ProgressRing(PixelCanvas& c, int) {
  c.Ring(20, 20, 14.5f, 18, UiPalette::YELLOW);
  // Both rings share the inner radius 14.5, so the gold lies on the inner rim of the yellow band
  // without narrowing the hole.
  c.Ring(20, 20, 14.5f, 15.5f, UiPalette::GOLD);
  c.Outline(UiPalette::OUTLINE.WithAlpha(0.8f));
}

// Variant 1 adds range marks on the four half-axes.
void UiPainters::Scope(PixelCanvas& c, int variant) {
  const int n = c.Width();
  const float m = n * 0.5f, r = m - 2;
  const Rgba black = Rgba::Hex(0x000000);
  c.Rect(m - 1, 4, 2, n - 8, black);
  c.Rect(4, m - 1, n - 8, 2, black);
  // Thick bars run from 4 cells inside the border to 20 cells short of the centre. With n = 128, m
  // is 64 and they cover 4..43 and 84..123. Below m = 24 the length turns negative and Rect paints
  // nothing.
  c.Rect(m - 2, 4, 4, m - 24, black);
  c.Rect(m - 2, m + 20, 4, m - 24, black);
  c.Rect(4, m - 2, m - 24, 4, black);
  c.Rect(m + 20, m - 2, m - 24, 4, black);
  for (int i = 1; i <= 3; ++i) {
    c.Rect(m - 4, m + 4 * i * 2 - 1, 8, 1, black);
  }
  if (variant == 1)
    for (int i = 1; i <= 4; ++i) {
      // d is 10, 20, 30 and 40 cells, applied above, left and right of the centre; the lower axis
      // has the marks of the loop before.
      const float d = 4.0f * i + 6.0f * i;
      c.Rect(m - 3, m - d - 1, 6, 2, black);
      c.Rect(m - d - 1, m - 3, 2, 6, black);
      c.Rect(m + d - 1, m - 3, 2, 6, black);
    }
  c.Rect(m - 1, m - 1, 2, 2, UiPalette::RED);
  c.Ring(m, m, r - 3, r, Rgba::Hex(0x202020));
  // The mask blackens what lies beyond r, exactly where the ring ends, so no open cells remain
  // between the two.
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (std::hypot(x + 0.5f - m, y + 0.5f - m) > r) c.Set(x, y, black);
    }
  }
}

void UiPainters::DamageSplash(PixelCanvas& c, int) {
  const float cx = c.Width() * 0.5f, cy = c.Height() * 0.5f;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
      // The weights make an ellipse: the middle of the top edge gives d = 0.77, t = 0.5 and alpha
      // 0.3, while the corners reach t = 1 and alpha 0.8. Cells with t = 0 are left untouched.
      const float d = std::sqrt(dx * dx * 0.7f + dy * dy * 0.6f);
      const float t = std::clamp((d - 0.55f) / 0.45f, 0.0f, 1.0f);
      if (t > 0) c.Set(x, y, Mix(UiPalette::RED, UiPalette::DARK_RED, t).WithAlpha(std::pow(t, 1.4f) * 0.8f));
    }
  }
}

void UiPainters::DamageArrow(PixelCanvas& c, int) {
  c.Polygon({{12, 1}, {22.5f, 11}, {18, 14}, {12, 8.5f}, {6, 14}, {1.5f, 11}}, UiPalette::RED);
  c.Bevel(0.35f, 0.3f);
  c.Outline(UiPalette::DARK_RED.WithAlpha(0.8f));
}

void UiPainters::HealthBar(PixelCanvas& c, int part) {
  const int w = c.Width(), h = c.Height();
  if (part == HEALTH_BACK) {
    c.Rect(0, 0, w, h, UiPalette::OUTLINE.WithAlpha(0.9f));
    c.Rect(1, 1, w - 2, h - 2, Rgba::Hex(0x2A1515, 0.9f));
    return;
  }
  if (part == HEALTH_TRAIL) {
    c.Rect(1, 1, w - 2, h - 2, Rgba::Hex(0xF2D6D6));
    return;
  }
  // Any other part value paints the fill. It has the same one-cell inset as the trail, so the two
  // cover the same cells.
  c.Rect(1, 1, w - 2, h - 2, UiPalette::RED);
  c.Rect(1, 1, w - 2, 2, Mix(UiPalette::RED, UiPalette::WHITE, 0.45f));
  c.Rect(1, h - 3, w - 2, 2, Mix(UiPalette::RED, UiPalette::OUTLINE, 0.4f));
  // Blocky segments, one per tenth of the bar.
  for (int i = 1; i < 10; ++i)
    c.Rect(1 + (w - 2) * i / 10, 1, 1, h - 2, Mix(UiPalette::RED, UiPalette::OUTLINE, 0.3f));
}

void UiPainters::Loading(PixelCanvas& c, int frame) {
  // Eight blocks around a square; the bright one walks clockwise, the others fade behind it.
  constexpr int ORDER[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  for (int i = 0; i < 8; ++i) {
    // Steps since block i was the bright one. The second modulo is needed because % keeps the
    // sign: for frame 0 and block 1, -1 becomes LOADING_FRAMES - 1.
    const int age = ((frame - i) % LOADING_FRAMES + LOADING_FRAMES) % LOADING_FRAMES;
    // Age 0 gives 1.0, age 3 gives 0.52, and from age 5 on the floor of 0.2 holds.
    const float alpha = std::max(0.2f, 1.0f - age * 0.16f);
    const int x = 1 + ORDER[i][0] * 5, y = 1 + ORDER[i][1] * 5;
    c.Rect(x, y, 4, 4, Mix(UiPalette::GREEN, UiPalette::WHITE, age == 0 ? 0.5f : 0.0f).WithAlpha(alpha));
    c.Rect(x, y, 4, 1, Mix(UiPalette::GREEN, UiPalette::WHITE, 0.6f).WithAlpha(alpha));
  }
}
