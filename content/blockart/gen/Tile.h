#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/blockart/gen/PackStyle.h"
#include "content/blockart/gen/Rgba.h"
#include "content/blockart/gen/TileNoise.h"

// One square tile being painted. Painters place shapes in tile units (16 across, whatever the pixel size)
// and read noise through the pack's style, so every pack gets the same motifs in its own finish.
class Tile {
 public:
  Tile(int size, const PackStyle& style, std::string_view key);

  int Size() const { return size; }
  const PackStyle& Style() const { return style; }
  const TileNoise& Noise() const { return noise; }

  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y * size + x)]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y * size + x)]; }
  // Pixel centre in tile units and in tile fractions.
  float Ux(int x) const { return (x + 0.5f) * 16.0f / size; }
  float Fx(int x) const { return (x + 0.5f) / size; }
  // One tile unit in pixels.
  float Unit() const { return size / 16.0f; }

  void Fill(Rgba c);
  // Alpha-over blend of c at a pixel (ignored outside the tile).
  void Blend(int x, int y, Rgba c);
  // Shapes in tile units; a pixel is covered when its centre is inside.
  void Rect(float x0, float y0, float x1, float y1, Rgba c);
  void Frame(float x0, float y0, float x1, float y1, float width, Rgba c);
  void Disc(float cx, float cy, float radius, Rgba c);
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c);

  // Grain: white noise per grain cell, 0..1.
  float Grain(int x, int y, int k) const;
  // Mottling: seamless smooth noise with the pack's detail, 0..1.
  float Mottle(int x, int y, int cycles, int k) const;
  // base scaled by 1 + (t - 0.5) * amount * the pack's noise strength.
  Rgba Vary(Rgba base, float t, float amount) const;
  // Fill with base, mottled and grained: the common surface of natural materials.
  void Surface(Rgba base, float mottle, float grain, int cycles = 4, int k = 0);

  // Whether the painter meant parts of the tile to be see-through.
  bool seeThrough = false;
  // Whether the tile is a cut-out picture (a plant, a ladder) rather than a surface.
  bool sprite = false;
  // Whether the tile flows into its neighbours (fluids, portal) and so takes no edge finish.
  bool seamless = false;

 private:
  int size;
  const PackStyle& style;
  TileNoise noise;
  std::vector<Rgba> pixels;
};
