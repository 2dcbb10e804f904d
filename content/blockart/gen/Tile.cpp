/*
 * Holds a tile's pixels and draws shapes and noise-based texture on them. Shapes test each pixel
 * centre in tile units and send the hits to Blend, while Fill and Surface overwrite. Grain and
 * Mottle sample the noise as the style sets it, and Vary turns such a value into a brightness
 * change.
 */
#include "content/blockart/gen/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t KeySeed(std::string_view key, uint32_t packSeed) {
  uint32_t h = 2166136261u;  // FNV-1a of the key, so each key has its own pattern
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return TileNoise::Hash(h, packSeed, 0, 0);
}

}  // namespace

// The style is kept by reference, so it must outlive the tile. Pixels start as transparent black.
Tile::Tile(int size, const PackStyle& style, std::string_view key)
    : size(size), style(style), noise(KeySeed(key, style.seed)), pixels(static_cast<size_t>(size * size)) {}

void Tile::Fill(Rgba c) {
  std::fill(pixels.begin(), pixels.end(), c);
}

void Tile::Blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= size || y >= size) return;
  Rgba& d = At(x, y);
  const float a = c.a + d.a * (1 - c.a);
  if (a <= 0) {
    d = {};
    return;
  }
  // Straight alpha needs each colour weighted by its own alpha and divided by the total; onto an
  // empty pixel this gives c unchanged.
  d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
  d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
  d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
  d.a = a;
}

void Tile::Rect(float x0, float y0, float x1, float y1, Rgba c) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float ux = Ux(x), uy = Ux(y);
      if (ux >= x0 && ux < x1 && uy >= y0 && uy < y1) Blend(x, y, c);
    }
  }
}

void Tile::Frame(float x0, float y0, float x1, float y1, float width, Rgba c) {
  Rect(x0, y0, x1, y0 + width, c);
  Rect(x0, y1 - width, x1, y1, c);
  // The sides stop short of the top and bottom bands, so a translucent colour is not blended twice
  // in the corners.
  Rect(x0, y0 + width, x0 + width, y1 - width, c);
  Rect(x1 - width, y0 + width, x1, y1 - width, c);
}

void Tile::Disc(float cx, float cy, float radius, Rgba c) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (std::hypot(Ux(x) - cx, Ux(y) - cy) <= radius) Blend(x, y, c);
    }
  }
}

void Tile::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  // At least one pixel wide, so thin strokes do not break up: 0.7 at 16 pixels is drawn as 1.
  const float half = std::max(width, 16.0f / size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = Ux(x), py = Ux(y);
      const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
      if (std::hypot(px - (x0 + dx * t), py - (y0 + dy * t)) <= half) Blend(x, y, c);
    }
  }
}

float Tile::Grain(int x, int y, int k) const {
  const int g = std::max(1, style.grain * size / 32);
  return noise.White(x / g, y / g, 1000 + k);
}

float Tile::Mottle(int x, int y, int cycles, int k) const {
  // At least one octave, as Fbm would otherwise divide zero by zero.
  return noise.Fbm(Fx(x), Fx(y), cycles, std::max(1, style.detail), 2000 + k);
}

Rgba Tile::Vary(Rgba base, float t, float amount) const {
  // A t of 0.5 changes nothing; 1 with amount 0.4 and noise strength 1 gives a factor of 1.2.
  return base * (1.0f + (t - 0.5f) * amount * style.noise);
}

void Tile::Surface(Rgba base, float mottle, float grain, int cycles, int k) {
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float m = (Mottle(x, y, cycles, k) - 0.5f) * mottle;
      const float g = (Grain(x, y, k) - 0.5f) * grain;
      At(x, y) = base * (1.0f + (m + g) * style.noise);
    }
  }
}
