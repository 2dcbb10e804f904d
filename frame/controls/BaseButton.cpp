#include "frame/controls/BaseButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "frame/input/InputsManager.h"

void BaseButton::InitControlData() {
  BaseRotatable::InitControlData();
  InputsManager::RegisterButton(GetButtonName());
}

void BaseButton::OnStartControl() {
  BaseRotatable::OnStartControl();
  _touchHeld = _keyHeld = false;
  SetButtonStatus(false);
}

void BaseButton::OnStopControl() {
  BaseRotatable::OnStopControl();
  _touchHeld = _keyHeld = false;
  SetButtonStatus(false);
}

void BaseButton::OnPressControl(engine::SceneObject* object, bool pressed) {
  BaseRotatable::OnPressControl(object, pressed);
  _touchHeld = pressed;
  ApplyHolders();
}

void BaseButton::OnDummyInputControl() {
  const bool was = _keyHeld;
  _keyHeld = IsFallbackHeld();
  ApplyHolders();
  if (was && !_keyHeld) DoOnButtonClicked();  // a click on release of the key
}

void BaseButton::ApplyHolders() {
  SetButtonStatus(_touchHeld || _keyHeld);
}

void BaseButton::SetButtonStatus(bool pressed) {
  const std::string name = GetButtonName();
  if (pressed == InputsManager::GetButtonStatus(name)) return;
  InputsManager::SetButtonValue(name, pressed);
  if (_longPress && engine::Engine::Exists()) StopRoutine(_longPress);
  _longPress = {};
  if (OnButtonLongPressed.empty()) return;
  if (!pressed)
    OnButtonLongPressed(-1.f);
  else if (isActiveAndEnabled())
    _longPress = StartRoutine(DoLongPress());
}

engine::Routine BaseButton::DoLongPress() {
  float elapsed = 0.f;
  OnButtonLongPressed(elapsed);
  for (;;) {
    co_await engine::Wait::EndOfFrame();
    elapsed += engine::Time::deltaTime();
    OnButtonLongPressed(elapsed);
  }
}

bool BaseButton::buttonVisible() const {
  return sceneObject()->activeSelf();
}

void BaseButton::buttonVisible(bool visible) {
  sceneObject()->SetActive(visible);
}

void BaseButton::OnDisable() {
  // A hidden button hears no release any more: let go of it now rather than leave it held.
  _touchHeld = _keyHeld = false;
  _isDraggingRPad = false;
  ApplyHolders();
}
