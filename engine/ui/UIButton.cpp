/*
 * Turns the enabled and pressed flags into the target's look: the handlers change a flag and Apply
 * works out colour and sprite afresh.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"

namespace engine {

void UIButton::Awake() {
  if (_target == nullptr) SetTweenTarget(sceneObject()->GetComponent<Widget>());
}

// The target's present colour and sprite name become the normal look, so hand a target over before
// tinting it.
void UIButton::SetTweenTarget(Widget* target) {
  _target = target;
  if (_target == nullptr) return;
  _normal = _target->color();
  if (auto* sprite = dynamic_cast<UISprite*>(_target)) _normalSprite = sprite->spriteName();
}

void UIButton::SetDefaultColor(const glm::vec4& color) {
  _normal = color;
  Apply();
}

void UIButton::SetIsEnabled(bool enabled) {
  _isEnabled = enabled;
  // Drops a press in progress, so enabling the button again does not show it pressed.
  if (!enabled) _pressed = false;
  Apply();
}

void UIButton::OnPress(const TouchEvent&, bool pressed) {
  if (!_isEnabled) return;
  _pressed = pressed;
  Apply();
}

void UIButton::OnClick(const TouchEvent&) {
  if (_isEnabled) onClick();
}

void UIButton::OnDisable() {
  _pressed = false;
  Apply();
}

void UIButton::Apply() {
  if (_target == nullptr) return;
  // Disabled wins over pressed.
  _target->SetColor(!_isEnabled ? _disabledColor : _pressed ? _pressedColor : _normal);
  if (auto* sprite = dynamic_cast<UISprite*>(_target); sprite && !_pressedSprite.empty())
    sprite->SetSpriteName(_pressed && _isEnabled ? _pressedSprite : _normalSprite);
}

}  // namespace engine
