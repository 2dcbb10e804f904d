/*
 * Turns an atlas sprite into quads or triangles for the widget's rectangle. Fill looks the sprite
 * up, works out the colour once and hands both to the routine for the current type. The simple and
 * filled routines share SimpleMapping, which pairs the visible part of the rectangle with its
 * texture area, while the sliced one lays out its own grid. The geometry is built from the current
 * fields on each call.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Maps a point of the drawn rectangle to the sprite's texture rectangle.
struct Mapping {
  glm::vec2 min, max, uvMin, uvMax;
  glm::vec2 Uv(glm::vec2 p) const {
    // Points are turned into a 0..1 fraction of the drawn rectangle, then into texture
    // coordinates. The tiny floor on the size avoids dividing by zero when padding or a zero
    // dimension leaves no width or height.
    const glm::vec2 t = (p - min) / glm::max(max - min, glm::vec2(1e-6f));
    return uvMin + (uvMax - uvMin) * t;
  }
};

}  // namespace

void UISprite::SetFillAmount(float amount) {
  // The clamp keeps a linear fill inside the rectangle and a radial sweep within 360 degrees.
  _fillAmount = std::clamp(amount, 0.f, 1.f);
}

void UISprite::MakePixelPerfect() {
  if (const UISpriteData* s = sprite()) SetDimensions(s->fullWidth(), s->fullHeight());
}

void UISprite::Fill(UIGeometry& geometry, float alpha) {
  const UISpriteData* s = sprite();
  // sprite() is also null without an atlas, so past this check the routines below may dereference
  // _atlas.
  if (s == nullptr) return;
  const glm::vec4 color = DrawColor(alpha);
  switch (_type) {
    case Type::Simple:
      FillSimple(geometry, *s, color);
      break;
    case Type::Sliced:
      // Without borders this falls back to the simple quad, where the padding scales with the
      // rectangle; FillSliced keeps padding at its fixed size.
      if (s->hasBorder())
        FillSliced(geometry, *s, color);
      else
        FillSimple(geometry, *s, color);
      break;
    case Type::Filled:
      FillFilled(geometry, *s, color);
      break;
  }
}

// The trimmed margins scale with the rectangle, so the visible part sits where it did untrimmed.
static Mapping SimpleMapping(const Rect& r, const UISpriteData& s, const UIAtlas& atlas) {
  const float fw = float(std::max(1, s.fullWidth())), fh = float(std::max(1, s.fullHeight()));
  Mapping m;
  // With a full width of 100, a left padding of 10 and a rectangle 200 wide starting at -100, the
  // visible part starts at -100 + 200 * 10 / 100 = -80.
  m.min = {r.xMin() + r.width * float(s.paddingLeft) / fw, r.yMin() + r.height * float(s.paddingBottom) / fh};
  m.max = {r.xMax() - r.width * float(s.paddingRight) / fw, r.yMax() - r.height * float(s.paddingTop) / fh};
  // Atlas rows count downwards and the rectangle's y upwards, so the lower edge pairs with s.y +
  // s.height.
  m.uvMin = atlas.UvAt(float(s.x), float(s.y + s.height));
  m.uvMax = atlas.UvAt(float(s.x + s.width), float(s.y));
  return m;
}

void UISprite::FillSimple(UIGeometry& geometry, const UISpriteData& s, const glm::vec4& color) {
  const Mapping m = SimpleMapping(localRect(), s, *_atlas);
  geometry.AddQuad(m.min, m.max, m.uvMin, m.uvMax, color);
}

void UISprite::FillSliced(UIGeometry& geometry, const UISpriteData& s, const glm::vec4& color) {
  Rect r = localRect();
  const float pl = float(s.paddingLeft), pr = float(s.paddingRight), pb = float(s.paddingBottom),
              pt = float(s.paddingTop);
  r = {r.x + pl, r.y + pb, std::max(0.f, r.width - pl - pr), std::max(0.f, r.height - pb - pt)};
  float bl = float(s.borderLeft), br = float(s.borderRight), bb = float(s.borderBottom),
        bt = float(s.borderTop);
  // A rectangle smaller than its borders shrinks them in proportion.
  if (bl + br > r.width && bl + br > 0.f) {
    // Two borders of 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle column
    // has no width. Without this the inner edges would cross.
    const float k = r.width / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > r.height && bb + bt > 0.f) {
    const float k = r.height / (bb + bt);
    bb *= k;
    bt *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
  const glm::vec2 uvMin = _atlas->UvAt(float(s.x), float(s.y + s.height));
  const glm::vec2 uvMax = _atlas->UvAt(float(s.x + s.width), float(s.y));
  // This is the texture span of the whole sprite, not of one texel. The cuts below use the
  // unshrunk borders, so a shrunk border is squeezed rather than cropped.
  const glm::vec2 texel = uvMax - uvMin;
  const float us[4] = {uvMin.x, uvMin.x + texel.x * float(s.borderLeft) / float(s.width),
                       uvMax.x - texel.x * float(s.borderRight) / float(s.width), uvMax.x};
  const float vs[4] = {uvMin.y, uvMin.y + texel.y * float(s.borderBottom) / float(s.height),
                       uvMax.y - texel.y * float(s.borderTop) / float(s.height), uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !_fillCenter) continue;
      geometry.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                       {us[column + 1], vs[row + 1]}, color);
    }
}

void UISprite::FillFilled(UIGeometry& geometry, const UISpriteData& s, const glm::vec4& color) {
  const Mapping m = SimpleMapping(localRect(), s, *_atlas);
  if (_fillAmount <= 0.f) return;
  if (_fillDirection != FillDirection::Radial360) {
    glm::vec2 min = m.min, max = m.max;
    const int axis = _fillDirection == FillDirection::Horizontal ? 0 : 1;
    // The fraction is taken of the visible part, not of the padded rectangle. From 0 to 100 with
    // an amount of 0.25 the quad covers 0 to 25, or 75 to 100 inverted; mapping its corners
    // through Uv crops the picture instead of squashing it.
    const float length = (m.max[axis] - m.min[axis]) * _fillAmount;
    if (_invert)
      min[axis] = max[axis] - length;
    else
      max[axis] = min[axis] + length;
    geometry.AddQuad(min, max, m.Uv(min), m.Uv(max), color);
    return;
  }
  // A pie from the top, clockwise (counter-clockwise inverted): a fan from the centre through the
  // rectangle's corners that fall inside the swept angle.
  const glm::vec2 center = (m.min + m.max) * 0.5f, half = (m.max - m.min) * 0.5f;
  if (half.x <= 0.f || half.y <= 0.f) return;
  const float sweep = 360.f * _fillAmount;
  auto sweepOf = [&](glm::vec2 p) {  // degrees travelled from the top to reach p's direction
    const float degrees = std::atan2(p.y - center.y, p.x - center.x) * 180.f / std::numbers::pi_v<float>;
    const float travelled = _invert ? degrees - 90.f : 90.f - degrees;
    // The double fmod brings negative angles into 0..360: clockwise, a point straight left of the
    // centre is at 180 degrees, which gives -90 and then 270.
    return std::fmod(std::fmod(travelled, 360.f) + 360.f, 360.f);
  };
  auto boundary = [&](float travelled) {
    const float degrees = _invert ? 90.f + travelled : 90.f - travelled;
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    const glm::vec2 d(std::cos(radians), std::sin(radians));
    // A ray from the centre leaves the rectangle at the nearer of the vertical and horizontal
    // edges. When it runs parallel to one pair, the huge stand-by distance lets the other pair
    // decide.
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return center + d * t;
  };
  struct Point {
    float travelled;
    glm::vec2 p;
  };
  std::vector<Point> points{{0.f, boundary(0.f)}};
  // Corners inside the sweep must be fan points, or a triangle reaching from one edge to the next
  // would cut them off. On a square, an amount of 0.25 sweeps 90 degrees and gives points at 0, 45
  // and 90, hence two triangles.
  for (glm::vec2 corner : {m.min, glm::vec2(m.min.x, m.max.y), m.max, glm::vec2(m.max.x, m.min.y)}) {
    const float travelled = sweepOf(corner);
    // Strict comparisons leave out a corner that coincides with either end, since the end points
    // are added separately.
    if (travelled > 0.f && travelled < sweep) points.push_back({travelled, corner});
  }
  points.push_back({sweep, boundary(sweep)});
  // The corners are listed from the lower left, not in sweep order, and the fan joins neighbours,
  // so they must be sorted by angle.
  std::sort(points.begin(), points.end(),
            [](const Point& a, const Point& b) { return a.travelled < b.travelled; });
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 tri[3] = {center, points[i].p, points[i + 1].p};
    const glm::vec2 uv[3] = {m.Uv(center), m.Uv(points[i].p), m.Uv(points[i + 1].p)};
    geometry.AddTriangle(tri, uv, color);
  }
}

}  // namespace engine
