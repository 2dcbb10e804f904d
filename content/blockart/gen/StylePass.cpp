/*
 * Finishes a painted tile in a fixed order: mean-colour flattening and softening, then colour
 * grading, then edge effects, and last the sprite outline and colour bleed. The settings come from
 * the tile's own PackStyle. The tile is changed in place, so each step sees the result of the one
 * before. Fully transparent pixels are left alone until the last two steps.
 */
#include "content/blockart/gen/StylePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Hsv {
  float h, s, v;
};

Hsv ToHsv(Rgba c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  float h = 0;
  if (d > 1e-6f) {
    if (mx == c.r) {
      h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    } else if (mx == c.g) {
      h = (c.b - c.r) / d + 2.0f;
    } else {
      h = (c.r - c.g) / d + 4.0f;
    }
  }
  return {h * 60.0f, mx > 1e-6f ? d / mx : 0.0f, mx};
}

Rgba FromHsv(Hsv x, float alpha) {
  // The double remainder also brings negative angles into range, so a hue shift may go either way:
  // -30 becomes 330.
  const float h = std::fmod(std::fmod(x.h, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = x.v * x.s;
  const float m = x.v - c;
  const float k = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = k;
      break;
    case 1:
      r = k, g = c;
      break;
    case 2:
      g = c, b = k;
      break;
    case 3:
      g = k, b = c;
      break;
    case 4:
      r = k, b = c;
      break;
    default:
      r = c, b = k;
      break;
  }
  return {r + m, g + m, b + m, alpha};
}

bool Transparent(const Rgba& c) {
  return c.a <= 0.0f;
}

void Soften(Tile& t, float amount) {
  const int n = t.Size();
  // Results go to a separate buffer, because writing in place would feed already softened pixels
  // into their neighbours.
  std::vector<Rgba> out(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Rgba sum{};
      float weight = 0;
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          const Rgba& c = t.At((x + i + n) % n, (y + j + n) % n);  // wraps: tiles repeat
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the mean. An
          // opaque white pixel among opaque black ones gets 2 / 10 = 0.2, and an amount of 0.5
          // then leaves it at 0.6.
          const float w = c.a * ((i == 0 && j == 0) ? 2.0f : 1.0f);
          sum.r += c.r * w, sum.g += c.g * w, sum.b += c.b * w;
          weight += w;
        }
      }
      const Rgba& self = t.At(x, y);
      Rgba c = self;
      if (weight > 0 && !Transparent(self)) {
        c = Mix(self, Rgba{sum.r / weight, sum.g / weight, sum.b / weight, self.a}, amount);
      }
      out[static_cast<size_t>(y * n + x)] = c;
    }
  }
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) t.At(x, y) = out[static_cast<size_t>(y * n + x)];
  }
}

// The ordered 4 x 4 threshold of a pixel, -0.5..0.5.
float Bayer(int x, int y) {
  static constexpr int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The added half centres the sixteen levels on zero, from -0.46875 to 0.46875, so the thresholds
  // average out to zero.
  return (static_cast<float>(M[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
}

Rgba Grade(Rgba c, const PackStyle& s, float threshold) {
  Hsv h = ToHsv(c.Clamped());
  h.h += s.hueShift;
  h.s = std::clamp(h.s * s.saturation, 0.0f, 1.0f);
  h.v = h.v * s.brightness;
  if (s.posterize > 1) {
    // Quantise brightness only, so flat cartoon shading keeps every hue.
    const float l = static_cast<float>(s.posterize - 1);
    // With posterize 4 and dither 1, a value of 0.5 scales to 1.5; a threshold of 0.25 rounds it
    // up to 2 / 3 and one of -0.25 down to 1 / 3.
    h.v = std::clamp(std::round(std::min(h.v, 1.0f) * l + threshold * s.dither) / l, 0.0f, 1.0f);
  }
  Rgba g = FromHsv(h, c.a);
  // The tint's alpha is its strength; the pixel keeps its own alpha.
  g = Mix(g, s.tint.WithAlpha(c.a), s.tint.a);
  g.r = (g.r - 0.5f) * s.contrast + 0.5f;
  g.g = (g.g - 0.5f) * s.contrast + 0.5f;
  g.b = (g.b - 0.5f) * s.contrast + 0.5f;
  return g.Clamped();
}

// Darkens transparent pixels that touch the picture, so cut-out sprites get a drawn outline.
void OutlineSprite(Tile& t, float dark, int width) {
  const int n = t.Size();
  for (int pass = 0; pass < width; ++pass) {
    // Edge pixels are collected first and painted afterwards, so a pass grows the outline by one
    // pixel at most; the new pixels are opaque and seed the next pass.
    std::vector<std::pair<int, int>> edge;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (!Transparent(t.At(x, y))) continue;
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
          const int nx = x + dx[d], ny = y + dy[d];
          if (nx >= 0 && ny >= 0 && nx < n && ny < n && t.At(nx, ny).a >= 0.5f) {
            edge.emplace_back(x, y);
            break;
          }
        }
      }
    }
    for (auto [x, y] : edge) t.At(x, y) = Rgba{0.08f, 0.06f, 0.05f, 1.0f} * (0.4f + dark);
  }
}

// Fills the colour of fully transparent black pixels from their neighbours, so texture filtering at
// cut-out edges blends towards the picture's colours rather than black.
void Bleed(Tile& t) {
  const int n = t.Size();
  // Each pass carries colour one pixel further out, so it reaches at most four pixels from the
  // picture.
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::pair<std::pair<int, int>, Rgba>> fills;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const Rgba& c = t.At(x, y);
        if (c.a > 0 || c.r + c.g + c.b > 0) continue;
        Rgba sum{};
        int count = 0;
        for (int j = -1; j <= 1; ++j) {
          for (int i = -1; i <= 1; ++i) {
            const int nx = x + i, ny = y + j;
            if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
            const Rgba& o = t.At(nx, ny);
            if (o.r + o.g + o.b <= 0) continue;
            sum.r += o.r, sum.g += o.g, sum.b += o.b;
            ++count;
          }
        }
        // Alpha stays 0, so the filled pixel itself remains invisible.
        if (count) fills.push_back({{x, y}, Rgba{sum.r / count, sum.g / count, sum.b / count, 0.0f}});
      }
    }
    if (fills.empty()) break;
    for (const auto& [p, c] : fills) t.At(p.first, p.second) = c;
  }
}

// Mixes every visible pixel toward the tile's mean colour.
void Flatten(Tile& t, float amount) {
  const int n = t.Size();
  Rgba sum{};
  float count = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Rgba& c = t.At(x, y);
      if (Transparent(c)) continue;
      sum.r += c.r, sum.g += c.g, sum.b += c.b;
      ++count;
    }
  // A fully transparent tile has no mean; dividing by the zero count would give NaN.
  if (count == 0) return;
  const Rgba mean{sum.r / count, sum.g / count, sum.b / count, 1.0f};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Rgba& c = t.At(x, y);
      if (!Transparent(c)) c = Mix(c, mean.WithAlpha(c.a), amount);
    }
}

}  // namespace

void StylePass::Apply(Tile& t) {
  const PackStyle& s = t.Style();
  const int n = t.Size();
  // Both run before grading, so posterised steps are not blurred afterwards.
  if (s.flat > 0) Flatten(t, s.flat);
  if (s.soften > 0) Soften(t, s.soften);
  const int cell = std::max(1, s.grain) * std::max(1, n / 16);  // dither cells follow the grain
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Rgba& c = t.At(x, y);
      if (!Transparent(c)) c = Grade(c, s, Bayer(x / cell, y / cell));
    }
  }
  const int unitPx = std::max(1, n / 16);
  auto ring = [&](int x, int y) { return std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y)); };
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Rgba& c = t.At(x, y);
      // Edge effects would cut a flowing tile off from its neighbours and draw a box round a
      // sprite.
      if (Transparent(c) || t.sprite || t.seamless) continue;
      if (s.folds > 0) {
        // Two creases: the diagonal and the horizontal middle, each lit on one side.
        const float diagonal = static_cast<float>(x + y - (n - 1));
        float k = 1.0f + (diagonal < 0 ? s.folds : -s.folds) * 0.25f;
        if (std::fabs(diagonal) < 1.0f) k -= s.folds;
        if (std::fabs(diagonal) >= 1.0f && std::fabs(diagonal) < 2.0f) k += s.folds * 0.5f;
        c = c * k;
      }
      if (s.bevel > 0 && !t.seeThrough) {
        if (x < unitPx || y < unitPx) c = c * (1 + s.bevel);
        if (x >= n - unitPx || y >= n - unitPx) c = c * (1 - s.bevel);
      }
      if (s.gradient != 0) c = c * (1 + s.gradient * (1 - 2 * t.Fx(y)));
      // Only the right and bottom edges are darkened, so tiles laid side by side show one seam
      // line rather than two.
      if (s.seam > 0 && !t.seeThrough && (x >= n - unitPx || y >= n - unitPx)) c = c * (1 - s.seam);
      if (s.corners > 0 && !t.seeThrough) {
        // Distance into the rounded corner, in tile units: shade grows toward the corner point.
        const float ux = std::min(t.Ux(x), 16 - t.Ux(x)), uy = std::min(t.Ux(y), 16 - t.Ux(y));
        // With corners 4 at 16 pixels, the corner pixel has dx = dy = 3.5 and a d of about 1.24,
        // so it takes the full 25 percent shade.
        const float dx = std::max(0.0f, s.corners - ux), dy = std::max(0.0f, s.corners - uy);
        const float d = std::hypot(dx, dy) / s.corners;
        if (d > 0) c = c * (1 - 0.25f * std::min(1.0f, d * d));
      }
      const int r = ring(x, y);
      // r counts pixels from the nearest edge, 0 on the border, so the outline width is in pixels,
      // not tile units. Alpha is raised to at least 0.9, which keeps the edge of see-through tiles
      // visible.
      if (r < s.outline) {
        c = (c * s.outlineDark).WithAlpha(std::max(c.a, 0.9f));
      }
      if (s.inset > 0 && r == s.outline) c = Mix(c, Rgba{1, 1, 1, c.a}, s.inset);
      c = c.Clamped();
    }
  }
  // Runs after grading so the outline colour is not graded, and before Bleed so that its colour
  // can spread outwards too.
  if (t.sprite && s.outline > 0) OutlineSprite(t, s.outlineDark, s.outline);
  Bleed(t);
}
