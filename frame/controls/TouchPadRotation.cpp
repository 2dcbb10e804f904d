#include "frame/controls/TouchPadRotation.h"

#include "engine/core/Input.h"
#include "frame/input/InputsManager.h"

void TouchPadRotation::InitControlData() {
  BaseRotatable::InitControlData();
  _instance = this;
}

void TouchPadRotation::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TouchPadRotation::OnDummyInputControl() {
  using engine::Input;
  if (!Input::pointerCaptured()) return;
  // Written after the frame's late step: the next frame's readers see it, and its late step clears it.
  const glm::vec2 delta = Input::mouseDelta();
  if (delta != glm::vec2(0.f)) {
    InputsManager::SetAxisValue(ROTATE_X, delta.x * _dragRPadDividerDiv * 0.5f * MOUSE_SCALE);
    InputsManager::SetAxisValue(ROTATE_Y, delta.y * _dragRPadDividerDiv * 0.5f * MOUSE_SCALE);
  }
  if (Input::GetMouseButtonDown(engine::MouseButton::Right)) DoOnButtonClicked();
}
