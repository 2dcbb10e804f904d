/*
 * Turns a touch point into movement axes in two stages. Touch events only store the point in
 * _delta; the DoPad routine converts it at the end of the frame into _calcedDelta, and WriteAxes
 * merges that with _keys. The radii are measured in OnStartControl, so the widget must have its
 * final size by then. _running remembers a start made while the pad is inactive, and OnEnable then
 * launches the routine.
 */
#include "frame/controls/TouchPadDirection.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITexture.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"

namespace {

glm::vec3 ClampLength(const glm::vec3& v, float maxLength) {
  const float length = glm::length(v);
  // Shorter vectors pass unchanged; a longer one keeps its direction, so (30, 40) limited to 1
  // becomes (0.6, 0.8).
  return length > maxLength && length > 0.f ? v * (maxLength / length) : v;
}

}  // namespace

void TouchPadDirection::InitControlData() {
  _transform = transform();
  joystickFg = nullptr;
  if (_transform->childCount() > 0)
    joystickFg = _transform->GetChild(0)->sceneObject()->GetComponent<engine::UITexture>();
  InputsManager::RegisterAxis(VERTICAL);
  InputsManager::RegisterAxis(HORIZONTAL);
  auto* listener = engine::UIEventListener::Get(sceneObject());
  listener->onPress.Add([this](const engine::TouchEvent& touch, bool down) { OnTouch(touch, down); });
  listener->onDrag.Add([this](const engine::TouchEvent& touch) { OnTouch(touch, true); });
}

void TouchPadDirection::OnStartControl() {
  _delta = _calcedDelta = glm::vec3(0.f);
  _keys = glm::vec2(0.f);
  WriteAxes();
  auto* pad = sceneObject()->GetComponent<engine::Widget>();
  _bgRadius = pad != nullptr ? float(pad->width()) * 0.5f : 0.f;
  if (joystickFg != nullptr) {
    const float size = std::max(MIN_KNOB_SIZE, _bgRadius * 2.f * KNOB_SIZE_OF_PAD);
    // The reach keeps the knob's edge inside the pad. A pad 332 wide has radius 166, knob size
    // 106.24 and reach 112.88; one 200 wide takes the minimum knob of 100 and reach 50.
    _fgRadius = _bgRadius - size * 0.5f;
    const int whole = int(std::lround(size));
    joystickFg->SetDimensions(whole, whole);
    joystickFg->transform()->SetLocalPosition(glm::vec3(0.f));
  }
  // A second start without a stop replaces the running routine instead of adding another.
  if (_routine && engine::Engine::Exists()) StopRoutine(_routine);
  _routine = {};
  _running = true;
  if (isActiveAndEnabled()) _routine = StartRoutine(DoPad());
}

void TouchPadDirection::OnStopControl() {
  _running = false;
  if (_routine && engine::Engine::Exists()) StopRoutine(_routine);
  _routine = {};
  _delta = _calcedDelta = glm::vec3(0.f);
  _keys = glm::vec2(0.f);
  WriteAxes();
  if (joystickFg != nullptr) joystickFg->transform()->SetLocalPosition(glm::vec3(0.f));
}

void TouchPadDirection::OnEnable() {
  // Started while hidden: the routine begins when the pad is shown.
  if (_running && !_routine.IsRunning()) _routine = StartRoutine(DoPad());
}

void TouchPadDirection::OnTouch(const engine::TouchEvent& touch, bool down) {
  // The point is taken in the pad's own space, so its centre is zero; a release reads as the
  // centre and recentres knob and axes on the next step.
  _delta = down ? _transform->InverseTransformPoint(touch.worldPosition) : glm::vec3(0.f);
  _delta.z = 0.f;
}

engine::Routine TouchPadDirection::DoPad() {
  _delta = glm::vec3(0.f);
  for (;;) {
    co_await engine::Wait::EndOfFrame();
    UpdateStick();
    WriteAxes();
  }
}

void TouchPadDirection::UpdateStick() {
  if (ControlsSettings::isJoystick()) {
    if (joystickFg != nullptr) joystickFg->transform()->SetLocalPosition(ClampLength(_delta, _fgRadius));
    // The zero-radius test prevents a division by zero when the pad has no widget or no width.
    _calcedDelta = _bgRadius > 0.f ? ClampLength(_delta / _bgRadius, 1.f) : glm::vec3(0.f);
    // The squared limit means a length of about 0.245. On a radius of 166 a touch 40 units out
    // gives 0.058 and is dropped, while 83 units gives 0.25 and counts.
    if (glm::dot(_calcedDelta, _calcedDelta) <= DEAD_ZONE_SQUARED) _calcedDelta = glm::vec3(0.f);
  } else {
    _calcedDelta = ClampLength(_delta, 1.f);
  }
}

void TouchPadDirection::OnDummyInputControl() {
  using engine::KeyCode;
  // With both keys of an axis held, W wins over S and A over D.
  _keys.y = FallbackKey(KeyCode::W) ? 1.f : FallbackKey(KeyCode::S) ? -1.f : 0.f;
  _keys.x = FallbackKey(KeyCode::A) ? -1.f : FallbackKey(KeyCode::D) ? 1.f : 0.f;
  WriteAxes();
}

void TouchPadDirection::WriteAxes() const {
  // Zero stands for no key, so holding W with the stick at (0.5, -0.3) writes Vertical 1 and
  // Horizontal 0.5.
  InputsManager::SetAxisValue(VERTICAL, _keys.y != 0.f ? _keys.y : _calcedDelta.y);
  InputsManager::SetAxisValue(HORIZONTAL, _keys.x != 0.f ? _keys.x : _calcedDelta.x);
}
