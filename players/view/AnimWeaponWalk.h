#pragma once

#include "frame/VEComponent.h"

namespace engine {
class Animation;
}

// The weapon's walk bob. Does nothing on its own: the local player's movement step calls
// PlayWalkAnimation (with the player's speed / 5) while walking and PlayIdleAnimation otherwise.
class AnimWeaponWalk : public VEComponent {
 public:
  // Base first, then an animation player on this object with "WalkAnimation" and "IdleAnimation".
  void InitVEComponent() override;
  void PlayWalkAnimation(float speed);
  void PlayIdleAnimation();

 private:
  engine::Animation* _animation = nullptr;
};
