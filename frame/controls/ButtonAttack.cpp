/*
 * Publishes the button through _instance and adds the mouse to its held test; destruction clears
 * the pointer only if no later button took it.
 */
#include "frame/controls/ButtonAttack.h"

void ButtonAttack::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonAttack::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool ButtonAttack::IsFallbackHeld() const {
  using engine::Input;
  return BaseButton::IsFallbackHeld() ||
         (Input::pointerCaptured() && Input::GetMouseButton(engine::MouseButton::Left));
}
