#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/geometry/Rect.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Texture2D;
class UIPanel;

enum class Pivot : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rectangle of the interface on its object: integer width and height around the object's origin (the
// pivot says where the origin sits in the rectangle; centre by default), an integer draw depth (higher
// draws later, over lower ones, within the same panel), a colour and an alpha. A plain Widget draws
// nothing; sprites, textures and labels derive from it.
class Widget : public UIRect {
 public:
  int width() const { return _width; }
  int height() const { return _height; }
  glm::vec2 size() const { return {float(_width), float(_height)}; }
  // Negative sizes become 0.
  void SetDimensions(int width, int height);
  void SetWidth(int width) { SetDimensions(width, _height); }
  void SetHeight(int height) { SetDimensions(_width, height); }

  Pivot pivot() const { return _pivot; }
  // Changes where the origin sits in the rectangle; the object does not move, so the rectangle does.
  void SetPivot(Pivot pivot);
  // The origin's place in the rectangle: (0, 0) lower left .. (1, 1) upper right.
  glm::vec2 pivotOffset() const;

  int depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }

  const glm::vec4& color() const { return _color; }
  void SetColor(const glm::vec4& color) {
    _color = color;
    OnColorChanged();
  }

  // The rectangle in the object's own space: (-px * w, -py * h, w, h) for pivot offset (px, py).
  Rect localRect() const;
  // Covers a rectangle of the parent's space (x, y its lower-left corner): sets the size (rounded to
  // whole units) and moves the object so that its pivot lands on the matching point of the rectangle.
  void SetRect(const Rect& inParent);
  // Corners of the rectangle in world space: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> worldCorners() const;

  // The nearest panel on this object or above it, or null.
  UIPanel* panel() const;
  // Drawn and touchable: active and enabled, with an effective alpha above INVISIBLE_ALPHA.
  bool isVisible() const;

  // The picture the geometry samples; null draws with plain white.
  virtual const Texture2D* mainTexture() const { return nullptr; }
  // Appends this widget's triangles in its own space with colours that already include `alpha`.
  virtual void Fill(UIGeometry& geometry, float alpha) {
    (void)geometry;
    (void)alpha;
  }
  // The size the content asks for (a sprite's atlas size, a label's printed size).
  virtual void MakePixelPerfect() {}

 protected:
  virtual void OnDimensionsChanged() {}
  virtual void OnColorChanged() {}
  glm::vec4 DrawColor(float alpha) const { return {_color.r, _color.g, _color.b, _color.a * alpha}; }

 private:
  int _width = 100;
  int _height = 100;
  Pivot _pivot = Pivot::Center;
  int _depth = 0;
  glm::vec4 _color{1.f};
};

}  // namespace engine
