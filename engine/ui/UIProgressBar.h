#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

class Widget;

// A bar showing a value 0..1 with its foreground widget: a filled sprite gets the value as its fill
// amount; any other widget (a sliced sprite, say) is resized along the fill direction, its starting edge
// kept in place (its full size and place are taken when it is set as the foreground).
class UIProgressBar : public Component {
 public:
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Signal<float> onChange;

  float value() const { return _value; }
  // Clamped to 0..1; raises onChange when it changes.
  void SetValue(float value);
  Widget* foreground() const { return _foreground; }
  void SetForeground(Widget* widget);
  FillDirection fillDirection() const { return _direction; }
  void SetFillDirection(FillDirection direction);

 protected:
  void UpdateVisual();

 private:
  float _value = 1.f;
  Widget* _foreground = nullptr;
  int _fullWidth = 0, _fullHeight = 0;
  glm::vec3 _fullPosition{0.f};
  FillDirection _direction = FillDirection::LeftToRight;
};

}  // namespace engine
