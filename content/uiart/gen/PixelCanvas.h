#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "content/blockart/gen/Rgba.h"

// A small grid of coloured cells on which one interface sprite is painted; each cell becomes a square of
// pixels when the sprite is placed in the atlas. Row 0 is the top row.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height)
      : width(width), height(height), cells(static_cast<size_t>(width * height)) {}

  int Width() const { return width; }
  int Height() const { return height; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgba At(int x, int y) const { return Inside(x, y) ? cells[static_cast<size_t>(y * width + x)] : Rgba{}; }
  bool Opaque(int x, int y) const { return At(x, y).a > 0; }

  void Set(int x, int y, Rgba c);
  void Rect(int x, int y, int w, int h, Rgba c);
  void Frame(int x, int y, int w, int h, Rgba c);
  // Cells whose centre lies within radius r of (cx, cy), in cell units.
  void Disc(float cx, float cy, float r, Rgba c);
  void Ring(float cx, float cy, float inner, float outer, Rgba c);
  // Cells whose centre lies within half a thickness of the segment.
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
  // Cells whose centre lies inside the polygon (even-odd rule).
  void Polygon(std::initializer_list<std::pair<float, float>> points, Rgba c) {
    Polygon(std::vector<std::pair<float, float>>(points), c);
  }
  void Polygon(const std::vector<std::pair<float, float>>& points, Rgba c);
  // Upper-case letters, digits and a few signs in a 5 x 7 block font, one cell between letters.
  void Text(int x, int y, std::string_view text, Rgba c);
  static int TextWidth(std::string_view text);
  // Surrounds every painted cell by a cell of colour c where the neighbour is still clear (8 neighbours).
  void Outline(Rgba c);
  // Darkens the lower and right edge cells and lightens the upper and left ones, for a raised look.
  void Bevel(float light, float dark);
  // Multiplies every cell's alpha.
  void Fade(float alpha);

 private:
  int width, height;
  std::vector<Rgba> cells;
};
