#pragma once

#include <algorithm>
#include <cstdint>

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;

  static constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  // The same colour with its brightness scaled by k (alpha kept).
  constexpr Rgba operator*(float k) const { return {r * k, g * k, b * k, a}; }
  constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Rgba Clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
            std::clamp(a, 0.0f, 1.0f)};
  }
  float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

inline constexpr Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
