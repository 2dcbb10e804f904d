#pragma once

#include "frame/VEComponent.h"

// The main camera tilting with the look: a yaw and roll with the horizontal look, then a pitch with the
// vertical look, both eased every frame so the rotation settles between the two.
class AnimWeaponTilt : public VEComponent {
 public:
  bool isOn = true;  // off: eases back to no tilt

 protected:
  void Update() override;

 private:
  float _smooth = 2.f;
  float _tiltAngle = 2.f;
};
