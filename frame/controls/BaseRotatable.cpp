/*
 * Turns press and drag events into look-axis values that last one frame. InitControlData must
 * register the axes and listeners first; OnStartControl then fixes the look factor, so a changed
 * sensitivity takes effect at the next start.
 */
#include "frame/controls/BaseRotatable.h"

#include <algorithm>

#include "engine/ui/UIEventListener.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"

void BaseRotatable::InitControlData() {
  InputsManager::RegisterAxis(ROTATE_X);
  InputsManager::RegisterAxis(ROTATE_Y);
  auto* listener = engine::UIEventListener::Get(sceneObject());
  listener->onPress.Add(
      [this](const engine::TouchEvent&, bool pressed) { OnPressControl(sceneObject(), pressed); });
  listener->onDrag.Add(
      [this](const engine::TouchEvent& touch) { OnDragControl(sceneObject(), touch.delta); });
  listener->onClick.Add([this](const engine::TouchEvent&) { DoOnButtonClicked(); });
}

void BaseRotatable::OnStartControl() {
  ZeroLookAxes();
  _isDraggingRPad = false;
  const float s = std::clamp(ControlsSettings::sensitivity(), 0.f, 1.f);
  // Sensitivity 0.5 gives 0.264 + 0.352 * 0.5 = 0.44.
  _dragRPadDividerDiv = LOOK_FACTOR_MIN + (LOOK_FACTOR_MAX - LOOK_FACTOR_MIN) * s;
}

void BaseRotatable::OnStopControl() {
  ZeroLookAxes();
}

void BaseRotatable::OnPressControl(engine::SceneObject*, bool pressed) {
  if (pressed) return;
  // Clearing the flag on release makes the next press drop its first movement again.
  _isDraggingRPad = false;
  ZeroLookAxes();
}

void BaseRotatable::OnDragControl(engine::SceneObject*, glm::vec2 delta) {
  if (!_isDraggingRPad) {
    _isDraggingRPad = true;  // the first movement after a press is dropped
    return;
  }
  // At factor 0.44 a movement of 10 pixels writes 10 * 0.44 * 0.5 = 2.2.
  InputsManager::SetAxisValue(ROTATE_X, delta.x * _dragRPadDividerDiv * 0.5f);
  InputsManager::SetAxisValue(ROTATE_Y, delta.y * _dragRPadDividerDiv * 0.5f);
}

void BaseRotatable::LateUpdate() {
  ZeroLookAxes();
}

void BaseRotatable::ZeroLookAxes() {
  InputsManager::SetAxisValue(ROTATE_X, 0.f);
  InputsManager::SetAxisValue(ROTATE_Y, 0.f);
}
