#pragma once

#include "frame/VEComponent.h"

namespace engine {
class Animation;
}

// The weapon's breathing sway: plays "Breath2", and the rest pose "IdleAnimation" while the trigger
// ("AttackButton") is held. Chooses in LateUpdate, after the frame's updates.
class AnimBreath : public VEComponent {
 public:
  // Base first, then an animation player on this object with the two clips.
  void InitVEComponent() override;

 protected:
  void LateUpdate() override;

 private:
  engine::Animation* _animation = nullptr;
};
