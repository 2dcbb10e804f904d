#pragma once

#include <memory>

#include "players/IViewMotion.h"

class AnimCamera;
class AnimWeaponWalk;
class LocalPlayer;

// The local player's first-person view motion: the six motion components on the rig's named nodes, and
// the camera run bob and weapon walk bob its movement step asks for.
class ViewMotionRig : public IViewMotion {
 public:
  static constexpr const char* CAMERA_ANIMATIONS =
      "RootObject/KickBack/FallEffect/CameraBob/CameraAnimations";
  static constexpr const char* CAMERA_KNIFE_ANIM =
      "RootObject/KickBack/FallEffect/CameraBob/CameraAnimations/CameraKnifeAnim";
  static constexpr const char* BREATH_ANIMATION =
      "RootObject/KickBack/FallEffect/WeaponCamera/FallEffectWeapon/BreathAnimation";
  static constexpr const char* WEAPON_WALK_ANIMS =
      "RootObject/KickBack/FallEffect/WeaponCamera/FallEffectWeapon/BreathAnimation/WeaponWalkAnims";
  static constexpr const char* TILT_WEAPONS =
      "RootObject/KickBack/FallEffect/WeaponCamera/FallEffectWeapon/BreathAnimation/WeaponWalkAnims/"
      "TiltWeapons";
  static constexpr const char* PLAYER_WEAPONS =
      "RootObject/KickBack/FallEffect/WeaponCamera/FallEffectWeapon/BreathAnimation/WeaponWalkAnims/"
      "TiltWeapons/PlayerWeapons";

  // Adds and initialises the components; none when a node of the rig is missing.
  static std::unique_ptr<IViewMotion> Attach(LocalPlayer& player);

  ViewMotionRig(AnimCamera* camera, AnimWeaponWalk* walk) : _camera(camera), _walk(walk) {}

  void CameraRun() override;
  void CameraIdle() override;
  void WeaponWalk(float speed) override;
  void WeaponIdle() override;

 private:
  AnimCamera* _camera;
  AnimWeaponWalk* _walk;
};
