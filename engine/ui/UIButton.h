#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/TouchHandler.h"

namespace engine {

class Widget;

// A clickable control on an object with a collider. Its tint target (a widget, usually the button's
// sprite) takes the normal, pressed or disabled colour; with a pressed sprite name, a sprite target
// shows that sprite while pressed. A disabled button takes no presses and raises no clicks.
class UIButton : public Component, public TouchHandler {
 public:
  Signal<> onClick;

  Widget* tweenTarget() const { return _target; }
  void SetTweenTarget(Widget* target);
  const glm::vec4& defaultColor() const { return _normal; }
  void SetDefaultColor(const glm::vec4& color);
  void SetPressedColor(const glm::vec4& color) { _pressedColor = color; }
  void SetDisabledColor(const glm::vec4& color) { _disabledColor = color; }
  // The sprite the target shows while pressed; empty keeps the normal one.
  void SetPressedSprite(std::string name) { _pressedSprite = std::move(name); }
  const std::string& pressedSprite() const { return _pressedSprite; }

  bool isEnabled() const { return _isEnabled; }
  void SetIsEnabled(bool enabled);
  bool isPressed() const { return _pressed; }

  void OnPress(const TouchEvent& touch, bool pressed) override;
  void OnClick(const TouchEvent& touch) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Apply();

  Widget* _target = nullptr;
  glm::vec4 _normal{1.f};
  glm::vec4 _pressedColor{0.85f, 0.85f, 0.85f, 1.f};
  glm::vec4 _disabledColor{0.5f, 0.5f, 0.5f, 1.f};
  std::string _normalSprite;
  std::string _pressedSprite;
  bool _isEnabled = true;
  bool _pressed = false;
};

}  // namespace engine
