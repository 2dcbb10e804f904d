/*
 * Eases the weapon toward an offset and yaw computed from the current look input, relative to the
 * rest position stored at initialisation.
 */
#include "players/view/AnimWeaponDelay.h"

#include <algorithm>

#include "engine/core/Orientation.h"
#include "engine/core/Time.h"
#include "players/view/ViewMotionInput.h"

using namespace ViewMotionInput;

void AnimWeaponDelay::InitVEComponent() {
  VEComponent::InitVEComponent();
  _def = _transform->localPosition();
}

void AnimWeaponDelay::Update() {
  if (_transform == nullptr) return;
  const float dt = engine::Time::deltaTime();
  const float lookX = Axis(ROTATE_X), lookY = Axis(ROTATE_Y);
  // A look input of 10 at dt 0.02 gives -0.006, well inside the limit of 0.3.
  const float x = std::clamp(lookX * -0.15f * _amount * dt, -_maxAmount, _maxAmount);
  const float y = std::clamp(lookY * -0.15f * _amount * dt, -_maxAmount, _maxAmount);
  const float t = Factor(dt, _smooth);
  const glm::vec3 target(_def.x + x, _def.y + y, _def.z);
  _transform->SetLocalPosition(glm::mix(_transform->localPosition(), target, t));
  // When switched off, the target is no rotation, so an existing yaw eases out instead of
  // snapping.
  const glm::quat rotation =
      isOn ? engine::Orientation::FromEuler({0.f, lookX * 0.15f * _tiltAngle * 0.5f, 0.f})
           : glm::quat(1, 0, 0, 0);
  _transform->SetLocalRotation(Slerp(_transform->localRotation(), rotation, t));
}
