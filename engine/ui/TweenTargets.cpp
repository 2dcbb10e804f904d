/*
 * Builds tweens that animate a property of an interface component or transform, reading the start
 * value at the call. Each function hands Guarded a maker for the right value type and a setter;
 * Guarded wraps the setter in a check that the object still exists and keys the tween to its
 * target.
 */
#include "engine/ui/TweenTargets.h"

#include <memory>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Runs the setter while the object lives; once it is gone, ends the tween it belongs to.
template <class Value, class Make, class Apply>
Tween Guarded(const SceneObject* object, const void* key, Make make, Apply apply) {
  const ObjectHandle handle(object);
  // The setter needs the handle of the tween it belongs to, which exists only after make returns,
  // so both share this cell, filled in below. Creation already calls the setter once while the
  // cell is empty; the object must therefore be alive at that point.
  auto self = std::make_shared<Tween>();
  Tween tween = make([handle, self, apply](Value value) {
    if (handle.Get() == nullptr) {
      // Cancelling from inside the setter is enough to suppress the completion, as the driver
      // checks for it after applying a value.
      self->Cancel();
      return;
    }
    apply(value);
  });
  *self = tween;
  tween.SetTarget(key);
  return tween;
}

}  // namespace

Tween TweenAlpha(UIRect* rect, float to, float duration) {
  const float from = rect->alpha();
  return Guarded<float>(
      rect->sceneObject(), rect, [&](auto set) { return Tween::Float(from, to, duration, set); },
      [rect](float a) { rect->SetAlpha(a); });
}

Tween TweenColor(Widget* widget, glm::vec4 to, float duration) {
  const glm::vec4 from = widget->color();
  return Guarded<glm::vec4>(
      widget->sceneObject(), widget, [&](auto set) { return Tween::Vector4(from, to, duration, set); },
      [widget](glm::vec4 c) { widget->SetColor(c); });
}

Tween TweenLocalPosition(Transform* transform, glm::vec3 to, float duration) {
  // Fixed now, not when a sequence reaches the step: two moves of one transform built together
  // both start from this position.
  const glm::vec3 from = transform->localPosition();
  return Guarded<glm::vec3>(
      transform->sceneObject(), transform, [&](auto set) { return Tween::Vector3(from, to, duration, set); },
      [transform](glm::vec3 p) { transform->SetLocalPosition(p); });
}

Tween TweenLocalScale(Transform* transform, glm::vec3 to, float duration) {
  const glm::vec3 from = transform->localScale();
  return Guarded<glm::vec3>(
      transform->sceneObject(), transform, [&](auto set) { return Tween::Vector3(from, to, duration, set); },
      [transform](glm::vec3 s) { transform->SetLocalScale(s); });
}

// No shortest way round is sought: from 350 to 10 turns back through 180, not forward by 20.
Tween TweenLocalEulerAngles(Transform* transform, glm::vec3 to, float duration) {
  const glm::vec3 from = transform->localEulerAngles();
  return Guarded<glm::vec3>(
      transform->sceneObject(), transform, [&](auto set) { return Tween::Vector3(from, to, duration, set); },
      [transform](glm::vec3 e) { transform->SetLocalEulerAngles(e); });
}

}  // namespace engine
