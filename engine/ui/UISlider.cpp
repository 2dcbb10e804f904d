/*
 * Turns a press or drag into a bar value by measuring how far the touch lies along the object's
 * own widget; both handlers share SetFromTouch.
 */
#include "engine/ui/UISlider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace engine {

void UISlider::OnPress(const TouchEvent& touch, bool pressed) {
  // A release leaves the value as it is.
  if (pressed) SetFromTouch(touch);
}

void UISlider::OnDrag(const TouchEvent& touch) {
  SetFromTouch(touch);
}

void UISlider::SetFromTouch(const TouchEvent& touch) {
  const Widget* area = sceneObject()->GetComponent<Widget>();
  if (area == nullptr || touch.root == nullptr) return;
  // localRect is in the object's own space, so the touch must be brought there before the two can
  // be compared.
  const glm::vec3 local = transform()->InverseTransformPoint(touch.root->ScreenToWorld(touch.position));
  const Rect r = area->localRect();
  float t = 0.f;
  switch (fillDirection()) {
    case FillDirection::LeftToRight:
      // With x running from -100 to 100, a touch at local x 50 gives 150 / 200 = 0.75; RightToLeft
      // gives 0.25.
      t = (local.x - r.xMin()) / r.width;
      break;
    case FillDirection::RightToLeft:
      t = (r.xMax() - local.x) / r.width;
      break;
    case FillDirection::BottomToTop:
      t = (local.y - r.yMin()) / r.height;
      break;
    case FillDirection::TopToBottom:
      t = (r.yMax() - local.y) / r.height;
      break;
  }
  SetValue(t);
}

}  // namespace engine
