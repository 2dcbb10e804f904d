/*
 * Multiplies alphas up the object tree and finds the nearest UIRect on it.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void UIRect::SetAlpha(float alpha) {
  _alpha = std::clamp(alpha, 0.f, 1.f);
}

float UIRect::finalAlpha() const {
  float alpha = 1.f;
  // Every component is checked, enabled or not, so a panel and a widget on one object both count:
  // 0.5 each gives 0.25.
  for (const SceneObject* object = sceneObject(); object != nullptr; object = object->parent())
    for (int i = 0; i < object->componentCount(); ++i)
      if (const auto* rect = dynamic_cast<const UIRect*>(object->GetComponentAt(i))) alpha *= rect->_alpha;
  return alpha;
}

UIRect* UIRect::parentRect() const {
  return sceneObject() ? Find(sceneObject()->parent()) : nullptr;
}

UIRect* UIRect::Find(const SceneObject* object) {
  for (; object != nullptr; object = object->parent())
    if (UIRect* rect = object->GetComponent<UIRect>()) return rect;
  return nullptr;
}

}  // namespace engine
