/*
 * Each update eases the local rotation toward a roll opposite in sign to the horizontal input,
 * covering deltaTime x _smooth of the remaining way: 8 percent at 0.02 s and 4.
 */
#include "players/view/AnimWeaponTiltSideways.h"

#include "engine/core/Orientation.h"
#include "engine/core/Time.h"
#include "players/view/ViewMotionInput.h"

using namespace ViewMotionInput;

void AnimWeaponTiltSideways::Update() {
  engine::Transform* own = transform();
  const float t = Factor(engine::Time::deltaTime(), _smooth);
  const glm::quat target = InputsManager::GetButtonStatus(AIM_BUTTON)
                               ? glm::quat(1.f, 0.f, 0.f, 0.f)
                               : engine::Orientation::FromEuler({0.f, 0.f, -Axis(HORIZONTAL) * _tiltAngle});
  own->SetLocalRotation(Slerp(own->localRotation(), target, t));
}
