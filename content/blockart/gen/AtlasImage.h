#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/blockart/gen/Rgba.h"

// An 8-bit RGBA picture that is written out as PNG.
class AtlasImage {
 public:
  AtlasImage(int width, int height)
      : width(width), height(height), bytes(static_cast<size_t>(width * height * 4)) {}

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<uint8_t>& Bytes() const { return bytes; }

  void Set(int x, int y, Rgba c);
  Rgba Get(int x, int y) const;
  // Alpha-over blend.
  void Blend(int x, int y, Rgba c);
  // Returns false when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  int width, height;
  std::vector<uint8_t> bytes;
};
