/*
 * Turns look input and weapon kick into a rotation of this component's transform, as yaw or pitch
 * depending on the chosen axis. Yaw is applied as a turn on top of the current rotation, while
 * pitch is accumulated, limited and rebuilt from the starting rotation. The kick offsets are used
 * first and only then held or faded, so a new kick acts in full for at least one frame.
 */
#include "players/PlayerLookArround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "frame/controls/BaseRotatable.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"

namespace {

// One NaN let into the accumulated pitch or the rotation would stay there for good.
float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void PlayerLookArround::InitVEComponent() {
  VEComponent::InitVEComponent();
  _originalRotation = localRotation();
  _localPlayer = nullptr;
  // The search starts at this object and climbs, so the nearest LocalPlayer wins; with none the
  // view angle defaults to 60.
  for (engine::Transform* up = _transform; up != nullptr && _localPlayer == nullptr; up = up->parent())
    _localPlayer = up->sceneObject()->GetComponent<LocalPlayer>();
}

void PlayerLookArround::Update() {
  UpdateLook(engine::Time::deltaTime());
}

float PlayerLookArround::DampOffset(float offset, float deltaTime) {
  // With T = dt the spring's constants reduce to omega = 2 / dt and x = 2; a frame of no time changes
  // nothing rather than dividing by zero.
  if (!(deltaTime > 0.0f)) return offset;
  const float omega = 2.0f / deltaTime;
  const float x = omega * deltaTime;
  // Here x = 2, so e = 1 / 6.8, and an offset of 10 gives (10 + 20) / 6.8, about 4.4, for any
  // positive frame time.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float velocity = 0.0f;
  const float k = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * k) * e;
  float next = (offset + k) * e;
  if ((offset >= 0.0f && next <= 0.0f) || (offset < 0.0f && next > 0.0f)) next = 0.0f;
  return next;
}

void PlayerLookArround::UpdateLook(float deltaTime) {
  const float fov = _localPlayer != nullptr ? _localPlayer->mcFov() : 60.0f;
  const float s = ControlsSettings::sensitivity();
  if (axes == RotationAxes::AxisY) {
    const float input = FiniteOrZero(InputsManager::GetAxisValue(BaseRotatable::ROTATE_X));
    // An input of 1 at sensitivity 1 and a 60-degree view turns by 1 degree, and a 30-degree view
    // halves that. Pitch below divides by 60, so it moves half as far.
    const float turn = FiniteOrZero(offsetX) + fov * (input * 0.5f * s * SENSITIVITY / 30.0f);
    if (std::isfinite(turn)) RotateArroundSelf(glm::vec3(0.0f, turn, 0.0f));
  } else {
    const float input = FiniteOrZero(InputsManager::GetAxisValue(BaseRotatable::ROTATE_Y));
    const float turn = FiniteOrZero(offsetY) + fov * (input * 0.5f * s * SENSITIVITY / 60.0f);
    if (std::isfinite(turn)) _rotationY += turn;
    if (_rotationY < -360.0f) _rotationY += 360.0f;
    if (_rotationY > 360.0f) _rotationY -= 360.0f;
    _rotationY = std::clamp(_rotationY, -PITCH_LIMIT, PITCH_LIMIT);
    // About the left axis, so that a positive pitch looks up.
    localRotation(_originalRotation * glm::angleAxis(glm::radians(_rotationY), glm::vec3(-1.0f, 0.0f, 0.0f)));
  }
  if (kickTime >= 0.0f) {
    kickTime -= deltaTime;
  } else {
    offsetY = DampOffset(offsetY, deltaTime);
    offsetX = DampOffset(offsetX, deltaTime);
  }
}
