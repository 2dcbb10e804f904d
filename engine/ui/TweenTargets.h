#pragma once

#include <glm/vec3.hpp>

#include "engine/ui/Tween.h"

namespace engine {

class Transform;
class UIRect;
class Widget;

// Tweens of the common interface values. Each is keyed to the component or transform it animates
// (Tween::CancelAll(that) ends them) and stops, without its completion, once its object is destroyed.
// They run from the value the target has now.
Tween TweenAlpha(UIRect* rect, float to, float duration);
Tween TweenColor(Widget* widget, glm::vec4 to, float duration);
Tween TweenLocalPosition(Transform* transform, glm::vec3 to, float duration);
Tween TweenLocalScale(Transform* transform, glm::vec3 to, float duration);
// Euler angles in degrees, interpolated component by component.
Tween TweenLocalEulerAngles(Transform* transform, glm::vec3 to, float duration);

}  // namespace engine
