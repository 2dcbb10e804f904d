#pragma once

#include <cstdint>

// Seamless, seeded hash noise for one tile: the same inputs give the same values on every machine.
class TileNoise {
 public:
  explicit TileNoise(uint32_t seed) : seed(seed) {}

  static uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // White noise 0..1 for an integer point and a channel k.
  float White(int x, int y, int k) const;
  // Smooth value noise 0..1 at a point given in tile fractions (0..1), repeating every tile; `cycles` is the
  // number of lattice cells across the tile, so the result tiles seamlessly.
  float Value(float u, float v, int cyclesX, int cyclesY, int k) const;
  // A few octaves of Value, each twice as fine, normalised to 0..1.
  float Fbm(float u, float v, int cycles, int octaves, int k) const;
  // Distance from (u, v) to the nearest of the seeded points of a cells x cells jittered grid, wrapping;
  // `second` receives the distance to the second nearest and `id` a number for the nearest cell.
  float Cells(float u, float v, int cells, int k, float* second, uint32_t* id) const;

 private:
  uint32_t seed;
};
