/*
 * Keeps axis and button state in two static maps that writers fill and gameplay polls by name. A
 * name has to be registered before a write to it takes effect, and registering it again puts it
 * back to its rest state.
 */
#include "frame/input/InputsManager.h"

#include "engine/core/Time.h"

void InputsManager::RegisterAxis(const std::string& axis) {
  _axisValues[axis] = 0.f;
}

void InputsManager::SetAxisValue(std::string_view axis, float value) {
  auto it = _axisValues.find(axis);
  if (it != _axisValues.end()) it->second = value;
}

float InputsManager::GetAxisValue(std::string_view axis) {
  auto it = _axisValues.find(axis);
  return it == _axisValues.end() ? 0.f : it->second;
}

void InputsManager::RegisterButton(const std::string& button) {
  _buttons[button] = InputButton{};
}

void InputsManager::SetButtonValue(std::string_view button, bool value) {
  auto it = _buttons.find(button);
  if (it == _buttons.end()) return;
  it->second.isPressed = value;
  // A release leaves the press frame alone, so a tap pressed and released between two reads is
  // still reported by GetButtonDown.
  if (value) it->second.lastPressedFrame = engine::Time::frameCount();
}

bool InputsManager::GetButtonStatus(std::string_view button) {
  auto it = _buttons.find(button);
  return it != _buttons.end() && it->second.isPressed;
}

bool InputsManager::GetButtonDown(std::string_view button) {
  auto it = _buttons.find(button);
  if (it == _buttons.end() || it->second.lastPressedFrame < 0) return false;
  const int64_t frame = engine::Time::frameCount();
  const int64_t pressed = it->second.lastPressedFrame;
  // A press at frame 10 is accepted in frames 10 and 11 and refused from 12 on; the extra frame
  // serves readers that ran before the writer.
  if (pressed != frame && pressed != frame - 1) return false;
  it->second.lastPressedFrame = -1;
  return true;
}

void InputsManager::Reset() {
  _axisValues.clear();
  _buttons.clear();
}
