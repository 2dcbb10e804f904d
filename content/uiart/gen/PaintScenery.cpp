// Pictures behind and under the interface: blocky landscapes for the loading screen and a soft shadow.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/uiart/gen/UiPainters.h"
#include "content/uiart/gen/UiPalette.h"

namespace {

// A fixed hash of a column and a seed, 0..1: the same picture on every run.
float Hash(int x, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise along x with the given feature width.
float Ridge(int x, float width, uint32_t seed) {
  const float f = x / width;
  const int i = static_cast<int>(std::floor(f));
  const float t = f - i, s = t * t * (3 - 2 * t);
  return Hash(i, seed) + (Hash(i + 1, seed) - Hash(i, seed)) * s;
}

struct SceneryColours {
  Rgba skyTop, skyBottom, far, grass, dirt, leaves, sun;
};

}  // namespace

void UiPainters::Landscape(PixelCanvas& c, int scenery) {
  const SceneryColours k =
      scenery == SCENERY_DUSK
          ? SceneryColours{Rgba::Hex(0x2B2D5C), Rgba::Hex(0xE88A5A), Rgba::Hex(0x5A4A6E), Rgba::Hex(0x3F7A3A),
                           Rgba::Hex(0x6B4A2E), Rgba::Hex(0x2E5A2A), Rgba::Hex(0xFFD27A)}
          : SceneryColours{Rgba::Hex(0x5A9BE6), Rgba::Hex(0xB8DCF5), Rgba::Hex(0x8FA8C0), Rgba::Hex(0x5DBB3F),
                           Rgba::Hex(0x8B5E34), Rgba::Hex(0x3E8A2E), Rgba::Hex(0xFFF4B0)};
  const uint32_t seed = 17 + static_cast<uint32_t>(scenery);
  const int w = c.Width(), h = c.Height();
  // Sky in bands of blocks, the sun, then clouds.
  for (int y = 0; y < h; ++y) c.Rect(0, y, w, 1, Mix(k.skyTop, k.skyBottom, std::floor(y * 8.0f / h) / 8));
  const int sunX = scenery == SCENERY_DUSK ? w * 3 / 4 : w / 5,
            sunY = scenery == SCENERY_DUSK ? h / 2 : h / 6;
  c.Rect(sunX - 4, sunY - 4, 8, 8, k.sun);
  for (int i = 0; i < 6; ++i) {
    const int cx = static_cast<int>(Hash(i, seed + 5) * w),
              cy = 3 + static_cast<int>(Hash(i, seed + 6) * h * 0.3f);
    const int cw = 8 + static_cast<int>(Hash(i, seed + 7) * 10);
    const Rgba cloud = Rgba::Hex(0xFFFFFF, scenery == SCENERY_DUSK ? 0.5f : 0.85f);
    c.Rect(cx, cy, cw, 2, cloud);
    c.Rect(cx + 2, cy - 1, cw - 5, 1, cloud);
  }
  // Far hills, then the near ground with its grass top and a few trees.
  for (int x = 0; x < w; ++x) {
    const int far = h / 2 + static_cast<int>((Ridge(x, 14, seed) - 0.5f) * 14);
    c.Rect(x, far, 1, h - far, k.far);
  }
  for (int x = 0; x < w; ++x) {
    const int top = h * 2 / 3 + static_cast<int>((Ridge(x, 9, seed + 1) - 0.5f) * 10 +
                                                 (Ridge(x, 3, seed + 2) - 0.5f) * 2);
    c.Rect(x, top, 1, h - top, k.dirt);
    c.Rect(x, top, 1, 2, k.grass);
    for (int y = top + 4; y < h; ++y) {
      if (Hash(x * 131 + y, seed + 3) > 0.93f) c.Set(x, y, k.dirt * 0.8f);
    }
    if (x > 2 && x < w - 3 && Hash(x, seed + 4) > 0.94f) {
      c.Rect(x, top - 5, 1, 5, UiPalette::BROWN * 0.8f);
      c.Rect(x - 2, top - 9, 5, 4, k.leaves);
      c.Rect(x - 1, top - 10, 3, 1, k.leaves);
    }
  }
}

void UiPainters::Shadow(PixelCanvas& c, int) {
  const float m = c.Width() * 0.5f;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float d = std::hypot(x + 0.5f - m, y + 0.5f - m) / m;
      if (d < 1) c.Set(x, y, Rgba::Hex(0x000000, 0.6f * std::pow(1 - d, 1.5f)));
    }
  }
}
