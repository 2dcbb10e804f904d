#pragma once

#include "frame/VEComponent.h"

namespace engine {
class Animation;
}

// The camera bob while running. Does nothing on its own: the local player's movement step calls
// CameraRunAnim while running and CameraIdleAnim otherwise.
class AnimCamera : public VEComponent {
 public:
  // Base first, then an animation player on this object with "CameraRun" and "IdleAnimation".
  void InitVEComponent() override;
  // One cycle of the run clip every 0.5 s, whatever its length; cross-fades to it.
  void CameraRunAnim();
  void CameraIdleAnim();

 private:
  engine::Animation* _animation = nullptr;
};
