/*
 * Stores pixels as rows of four bytes and converts to and from float colours at the edge. Blend
 * works through Get and Set, so each blend rounds its result to 8 bits.
 */
#include "content/blockart/gen/AtlasImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace {

uint8_t ToByte(float v) {
  // Clamping comes first, so 1.2 becomes 255 instead of wrapping.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void AtlasImage::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &bytes[static_cast<size_t>((y * width + x) * 4)];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Rgba AtlasImage::Get(int x, int y) const {
  // Unlike Set, this has no range check: x and y must lie inside the picture.
  const uint8_t* p = &bytes[static_cast<size_t>((y * width + x) * 4)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void AtlasImage::Blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const Rgba d = Get(x, y);
  const float a = c.a + d.a * (1 - c.a);
  // Two fully clear colours leave the pixel as it is and avoid dividing by zero below.
  if (a <= 0) return;
  Set(x, y,
      {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
       (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a});
}

bool AtlasImage::WritePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}
