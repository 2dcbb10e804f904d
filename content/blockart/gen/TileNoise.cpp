/*
 * Derives noise from an integer hash of position, key and seed, with no running state, so the same
 * inputs give the same value. Value blends hashed grid corners, Fbm layers Value, and Cells
 * scatters one point per grid cell. Grid indices are wrapped for all three, so the patterns repeat
 * without a break at the tile edge.
 */
#include "content/blockart/gen/TileNoise.h"

#include <cmath>

uint32_t TileNoise::Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= (d + 0x27D4EB2Fu) * 0x27D4EB2Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float TileNoise::White(int x, int y, int k) const {
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  return (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(k), seed) >> 8) /
         16777216.0f;
}

namespace {

int Wrap(int i, int n) {
  // C++ remainders keep the sign of i, hence the second step: for n 4, -1 gives 3.
  return ((i % n) + n) % n;
}

float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float TileNoise::Value(float u, float v, int cyclesX, int cyclesY, int k) const {
  const float x = u * cyclesX;
  const float y = v * cyclesY;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - x0);
  const float fy = Smooth(y - y0);
  auto at = [&](int i, int j) { return White(Wrap(i, cyclesX), Wrap(j, cyclesY), k); };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

float TileNoise::Fbm(float u, float v, int cycles, int octaves, int k) const {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling whole cycle counts keeps each octave seamless; dividing by total keeps the sum in
    // 0..1.
    sum += Value(u, v, cycles << o, cycles << o, k + o * 101) * weight;
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

float TileNoise::Cells(float u, float v, int cells, int k, float* second, uint32_t* id) const {
  const float x = u * cells;
  const float y = v * cells;
  const int cx = static_cast<int>(std::floor(x));
  const int cy = static_cast<int>(std::floor(y));
  float best = 1e9f, next = 1e9f;
  uint32_t bestId = 0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      const int gx = cx + i, gy = cy + j;
      const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
      // The position uses the unwrapped cell and the hash the wrapped one, so distances stay right
      // across the edge. The point keeps 0.15 away from the cell's sides.
      const float px = gx + 0.15f + 0.7f * White(wx, wy, k);
      const float py = gy + 0.15f + 0.7f * White(wx, wy, k + 1);
      const float d = std::hypot(px - x, py - y);
      if (d < best) {
        next = best;
        best = d;
        bestId = Hash(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), static_cast<uint32_t>(k), seed);
      } else if (d < next) {
        next = d;
      }
    }
  }
  // Callers that need only the distance may pass null for both.
  if (second) *second = next;
  if (id) *id = bestId;
  return best;
}
