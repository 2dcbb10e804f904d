/*
 * Derives a widget's rectangle from its integer size and pivot, and places it in parent or world
 * space. localRect is the common base: it is computed on demand, so a new size or pivot shows at
 * once.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void Widget::SetDimensions(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // Setting the same size again does not raise OnDimensionsChanged.
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  OnDimensionsChanged();
}

void Widget::SetPivot(Pivot pivot) {
  _pivot = pivot;
}

glm::vec2 Widget::pivotOffset() const {
  const int index = int(_pivot);
  // Relies on Pivot listing three columns per row from the top: BottomLeft is 6, so column 0 and
  // row 2 give (0, 0).
  const int column = index % 3, row = index / 3;  // row 0 is the top
  return {float(column) * 0.5f, 1.f - float(row) * 0.5f};
}

Rect Widget::localRect() const {
  const glm::vec2 offset = pivotOffset();
  return {-offset.x * float(_width), -offset.y * float(_height), float(_width), float(_height)};
}

void Widget::SetRect(const Rect& inParent) {
  SetDimensions(int(std::lround(inParent.width)), int(std::lround(inParent.height)));
  const glm::vec2 offset = pivotOffset();
  const float z = transform()->localPosition().z;
  // A centred widget given (10, 20, 100, 50) lands at (60, 45); its depth along z is kept.
  transform()->SetLocalPosition(
      {inParent.x + offset.x * inParent.width, inParent.y + offset.y * inParent.height, z});
}

std::array<glm::vec3, 4> Widget::worldCorners() const {
  const Rect r = localRect();
  const Transform& t = *transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0.f}), t.TransformPoint({r.xMin(), r.yMax(), 0.f}),
          t.TransformPoint({r.xMax(), r.yMax(), 0.f}), t.TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

UIPanel* Widget::panel() const {
  return UIPanel::Find(sceneObject());
}

bool Widget::isVisible() const {
  return isActiveAndEnabled() && finalAlpha() > INVISIBLE_ALPHA;
}

}  // namespace engine
