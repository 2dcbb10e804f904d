#pragma once

// The first-person view motion the local player's movement step asks for: the camera run bob and the
// weapon walk bob. The motion components live above this library; the start-up hands them in through
// LocalPlayerHooks::attachViewMotion.
class IViewMotion {
 public:
  virtual ~IViewMotion() = default;

  virtual void CameraRun() = 0;
  virtual void CameraIdle() = 0;
  // speed: the walk clip's playback speed.
  virtual void WeaponWalk(float speed) = 0;
  virtual void WeaponIdle() = 0;
};
