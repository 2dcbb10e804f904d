#pragma once

#include "frame/VEComponent.h"

// The weapon rolling when strafing (up to _tiltAngle degrees at full sideways input), straight while
// the aim button is held.
class AnimWeaponTiltSideways : public VEComponent {
 protected:
  void Update() override;

 private:
  float _smooth = 4.f;
  float _tiltAngle = 5.f;
};
