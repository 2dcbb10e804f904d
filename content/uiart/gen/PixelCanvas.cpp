/*
 * Draws simple shapes and text into a grid of colour cells stored row by row. Each shape tests
 * cell centres, at x + 0.5 and y + 0.5, and writes through Set, which clips to the canvas and
 * replaces the old colour without blending. Later shapes therefore cover earlier ones, and a fully
 * transparent colour erases. Outline, Bevel and Fade work on the finished picture, where any alpha
 * above 0 counts as painted.
 */
#include "content/uiart/gen/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// 5 x 7 glyphs, rows top to bottom, '#' painted.
struct Glyph {
  char c;
  // Must hold 35 characters, as Text reads cell (i, j) at j * 5 + i without checking the length.
  const char* rows;
};

// Capitals, digits, '!' and '%'. Anything else, lower case included, is treated as a gap by Text.
constexpr Glyph GLYPHS[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#.#..#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#....#.###.....#....#####."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', ".###.#....#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#....#.###."},
    {'!', "..#....#....#....#....#.........#.."}, {'%', "##..###..#...#...#...#...#..###..##"},
};

// Returns a pointer into the constant table, or nullptr for a character without a glyph.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : GLYPHS) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

void PixelCanvas::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) cells[static_cast<size_t>(y * width + x)] = c;
}

// Covers x..x + w - 1 and y..y + h - 1; a width or height of 0 or less paints nothing.
void PixelCanvas::Rect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
}

// Expects w and h of at least 1, since the far sides are placed at w - 1 and h - 1.
void PixelCanvas::Frame(int x, int y, int w, int h, Rgba c) {
  Rect(x, y, w, 1, c);
  Rect(x, y + h - 1, w, 1, c);
  Rect(x, y, 1, h, c);
  Rect(x + w - 1, y, 1, h, c);
}

void PixelCanvas::Disc(float cx, float cy, float r, Rgba c) {
  // The inner radius is -1 because Ring excludes its inner bound: with 0, a cell centred exactly
  // on the middle would stay empty.
  Ring(cx, cy, -1, r, c);
}

void PixelCanvas::Ring(float cx, float cy, float inner, float outer, Rgba c) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // The outer bound belongs to the ring and the inner does not, so rings that share a radius
      // neither overlap nor leave a gap.
      if (d <= outer && d > inner) Set(x, y, c);
    }
  }
}

void PixelCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The lower limit avoids a division by zero when both ends coincide; the line then becomes a
  // round dot.
  const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Position of the nearest point on the segment, 0 at the start and 1 at the end. Clamping it
      // gives the line round ends, which reach half the thickness beyond its end points.
      const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f);
      if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= thickness * 0.5f) Set(x, y, c);
    }
  }
}

void PixelCanvas::Polygon(const std::vector<std::pair<float, float>>& p, Rgba c) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      bool inside = false;
      // j trails i and starts at the last point, so the polygon closes itself. An empty list skips
      // the loop.
      for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Even-odd rule: a cell is inside if a ray to the right crosses an odd number of sides,
        // whatever the order of the points. Horizontal sides fail the first test, which also keeps
        // the division from meeting zero.
        if ((p[i].second > py) != (p[j].second > py) &&
            px < (p[j].first - p[i].first) * (py - p[i].second) / (p[j].second - p[i].second) + p[i].first) {
          inside = !inside;
        }
      }
      if (inside) Set(x, y, c);
    }
  }
}

int PixelCanvas::TextWidth(std::string_view text) {
  int w = 0;
  // These steps must match those in Text. The gap after the last glyph is taken off: "GO" gives 6
  // + 6 - 1 = 11, and an empty text gives 0.
  for (char c : text) w += FindGlyph(c) ? 6 : 4;
  return std::max(0, w - 1);
}

void PixelCanvas::Text(int x, int y, std::string_view text, Rgba c) {
  for (char ch : text) {
    const Glyph* g = FindGlyph(ch);
    if (!g) {
      x += 4;
      continue;
    }
    for (int j = 0; j < 7; ++j) {
      for (int i = 0; i < 5; ++i) {
        // Cells marked '.' are skipped, so the background shows through between the strokes.
        if (g->rows[j * 5 + i] == '#') Set(x + i, y + j, c);
      }
    }
    x += 6;
  }
}

void PixelCanvas::Outline(Rgba c) {
  // Neighbours are read from a copy; otherwise fresh outline cells would count as painted and the
  // outline would spread across the canvas.
  const std::vector<Rgba> before = cells;
  auto painted = [&](int x, int y) {
    return Inside(x, y) && before[static_cast<size_t>(y * width + x)].a > 0;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The outline lies outside the shape and includes diagonal neighbours, so a shape needs a
      // free cell on each side to get a closed one.
      if (painted(x, y)) continue;
      bool near = false;
      for (int j = -1; j <= 1 && !near; ++j) {
        for (int i = -1; i <= 1 && !near; ++i) near = painted(x + i, y + j);
      }
      if (near) Set(x, y, c);
    }
  }
}

void PixelCanvas::Bevel(float light, float dark) {
  const std::vector<Rgba> before = cells;
  auto clear = [&](int x, int y) {
    return !Inside(x, y) || before[static_cast<size_t>(y * width + x)].a <= 0;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = before[static_cast<size_t>(y * width + x)];
      if (c.a <= 0) continue;
      // Light wins where a cell borders empty space on both sides, as in a line one cell wide. The
      // canvas border counts as empty.
      if (clear(x, y - 1) || clear(x - 1, y)) {
        Set(x, y, Mix(c, Rgba{1, 1, 1, c.a}, light));
      } else if (clear(x, y + 1) || clear(x + 1, y)) {
        Set(x, y, Mix(c, Rgba{0, 0, 0, c.a}, dark));
      }
    }
  }
}

void PixelCanvas::Fade(float alpha) {
  // Scales the present alpha, so repeated calls multiply: 0.5 twice leaves a quarter.
  for (Rgba& c : cells) c.a *= alpha;
}
