/*
 * Tilts the weapon with the look input by easing its local rotation toward two targets in turn.
 */
#include "players/view/AnimWeaponTilt.h"

#include "engine/core/Orientation.h"
#include "engine/core/Time.h"
#include "players/view/ViewMotionInput.h"

using namespace ViewMotionInput;

void AnimWeaponTilt::Update() {
  engine::Transform* own = transform();
  const float t = Factor(engine::Time::deltaTime(), _smooth);
  const glm::quat identity(1.f, 0.f, 0.f, 0.f);
  const float a = Axis(ROTATE_X) * -0.1f * _tiltAngle;
  const glm::quat turn = isOn ? engine::Orientation::FromEuler({0.f, a, a}) : identity;
  const glm::quat afterTurn = Slerp(own->localRotation(), turn, t);
  const glm::quat pitch =
      isOn ? engine::Orientation::FromEuler({Axis(ROTATE_Y) * 0.1f * _tiltAngle, 0.f, 0.f}) : identity;
  // Starts from the first blend's result: with t at 0.1, about 0.81 of the old rotation remains
  // after both.
  own->SetLocalRotation(Slerp(afterTurn, pitch, t));
}
