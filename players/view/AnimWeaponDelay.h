#pragma once

#include <glm/vec3.hpp>

#include "frame/VEComponent.h"

// The weapon lagging behind the look: shifted against the look input (at most _maxAmount from its rest
// position on each axis) and turned a little with the horizontal look, easing back when the input stops.
class AnimWeaponDelay : public VEComponent {
 public:
  bool isOn = true;  // the yaw with the look; the position lag runs either way

  // Base first, then the rest position is the current local position.
  void InitVEComponent() override;

 protected:
  void Update() override;

 private:
  glm::vec3 _def{0.f};
  float _amount = 0.2f;
  float _maxAmount = 0.3f;
  float _smooth = 3.f;
  float _tiltAngle = 4.f;
};
