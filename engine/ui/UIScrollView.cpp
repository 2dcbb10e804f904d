#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/Widget.h"

namespace engine {

UIPanel* UIScrollView::panel() const {
  return sceneObject()->GetComponent<UIPanel>();
}

Rect UIScrollView::Bounds() const {
  const UIPanel* clip = panel();
  const Transform* space = clip ? clip->transform() : transform();
  glm::vec2 lo(1e9f), hi(-1e9f);
  bool any = false;
  for (const Widget* widget : sceneObject()->GetComponentsInChildren<Widget>()) {
    if (!widget->isActiveAndEnabled() || widget->sceneObject() == sceneObject()) continue;
    for (const glm::vec3& corner : widget->worldCorners()) {
      const glm::vec2 local(space->InverseTransformPoint(corner));
      lo = glm::min(lo, local);
      hi = glm::max(hi, local);
      any = true;
    }
  }
  if (!any) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec3 UIScrollView::Constrain(glm::vec3 offset) const {
  const UIPanel* clip = panel();
  if (clip == nullptr) return offset;
  // After a shift by d the clip region moves by -d in the panel's space while the content stays; c is
  // where the region would be, fix how much further the shift must go.
  const Rect b = Bounds();
  Rect c = clip->clipRect();
  c.x -= offset.x;
  c.y -= offset.y;
  glm::vec3 fix(0.f);
  if (_movement != Movement::Horizontal) {
    if (b.height <= c.height || b.yMax() < c.yMax())
      fix.y = c.yMax() - b.yMax();  // short content, or pulled down past its top
    else if (b.yMin() > c.yMin())
      fix.y = c.yMin() - b.yMin();
  }
  if (_movement != Movement::Vertical) {
    if (b.width <= c.width || b.xMin() > c.xMin())
      fix.x = c.xMin() - b.xMin();
    else if (b.xMax() < c.xMax())
      fix.x = c.xMax() - b.xMax();
  }
  // The shift that puts the clip region's edge exactly where the rule wants it.
  return offset + fix;
}

void UIScrollView::Shift(glm::vec3 offset) {
  if (offset == glm::vec3(0.f)) return;
  transform()->SetLocalPosition(transform()->localPosition() + offset);
  if (UIPanel* clip = panel()) clip->SetClipOffset(clip->clipOffset() - glm::vec2(offset));
}

glm::vec3 UIScrollView::MoveRelative(glm::vec3 offset) {
  if (_movement == Movement::Vertical) offset.x = 0.f;
  if (_movement == Movement::Horizontal) offset.y = 0.f;
  offset.z = 0.f;
  const glm::vec3 moved = Constrain(offset);
  Shift(moved);
  return moved;
}

void UIScrollView::RestrictWithinBounds() {
  Shift(Constrain(glm::vec3(0.f)));
}

void UIScrollView::ResetPosition() {
  UIPanel* clip = panel();
  if (clip == nullptr) return;
  // Undo every shift so far, then apply the bounds rule.
  const glm::vec2 shifted = -clip->clipOffset();
  Shift(-glm::vec3(shifted, 0.f));
  RestrictWithinBounds();
}

void UIScrollView::Drag(const TouchEvent& touch) {
  const glm::vec3 world(touch.virtualDelta, 0.f);
  const Transform* parent = transform()->parent();
  const glm::vec3 local = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(world, 0.f)) : world;
  const glm::vec3 moved = MoveRelative(local);
  // The glide speed follows the recent drags, smoothed over a few frames.
  const float dt = std::max(Time::deltaTime(), 1e-3f);
  _velocity = glm::mix(_velocity, moved / dt, 0.5f);
}

void UIScrollView::Press(bool pressed) {
  _dragging = pressed;
  if (pressed) _velocity = glm::vec3(0.f);
  if (!pressed) RestrictWithinBounds();
  if (!_momentum) _velocity = glm::vec3(0.f);
}

void UIScrollView::Update() {
  if (_dragging || _velocity == glm::vec3(0.f)) return;
  const float dt = Time::deltaTime();
  const glm::vec3 wanted = _velocity * dt;
  const glm::vec3 moved = MoveRelative(wanted);
  _velocity *= std::exp(-MOMENTUM_DAMPING * dt);
  // Meeting an end, or slow enough: stop.
  if (glm::length(moved - wanted) > 1e-3f || glm::length(_velocity) < MOMENTUM_STOP)
    _velocity = glm::vec3(0.f);
}

void UIScrollView::OnPress(const TouchEvent&, bool pressed) {
  Press(pressed);
}
void UIScrollView::OnDrag(const TouchEvent& touch) {
  Drag(touch);
}

UIScrollView* UIDragScrollView::scrollView() const {
  if (_scrollView) return _scrollView;
  for (const SceneObject* object = sceneObject(); object != nullptr; object = object->parent())
    if (auto* view = object->GetComponent<UIScrollView>()) return view;
  return nullptr;
}

void UIDragScrollView::OnPress(const TouchEvent&, bool pressed) {
  if (UIScrollView* view = scrollView()) view->Press(pressed);
}

void UIDragScrollView::OnDrag(const TouchEvent& touch) {
  if (UIScrollView* view = scrollView()) view->Drag(touch);
}

}  // namespace engine
