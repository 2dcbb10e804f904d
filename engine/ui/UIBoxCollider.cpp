/*
 * Brings a world point into the object's local space before testing it, so the box needs no update
 * when the object moves, turns or scales.
 */
#include "engine/ui/UIBoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace engine {

void UIBoxCollider::FitToWidget() {
  Widget* own = sceneObject()->GetComponent<Widget>();
  if (own == nullptr) return;
  const Rect r = own->localRect();
  _center = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f};
  _size = {r.width, r.height, 0.f};
}

bool UIBoxCollider::Contains(const glm::vec3& world) const {
  const glm::vec3 local = transform()->InverseTransformPoint(world);
  // The edges count as inside: a centre of 10 with width 20 takes x from 0 to 20.
  return std::abs(local.x - _center.x) <= _size.x * 0.5f && std::abs(local.y - _center.y) <= _size.y * 0.5f;
}

Widget* UIBoxCollider::widget() const {
  for (const SceneObject* object = sceneObject(); object != nullptr; object = object->parent())
    if (Widget* w = object->GetComponent<Widget>()) return w;
  return nullptr;
}

}  // namespace engine
