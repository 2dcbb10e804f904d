/*
 * Puts the motion components on the player's view rig and forwards the movement step's requests to
 * two of them, the camera bob and the weapon walk. The other four are added and initialised here
 * but not kept.
 */
#include "game/ViewMotionRig.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "players/LocalPlayer.h"
#include "players/view/AnimBreath.h"
#include "players/view/AnimCamera.h"
#include "players/view/AnimWeaponDelay.h"
#include "players/view/AnimWeaponTilt.h"
#include "players/view/AnimWeaponTiltSideways.h"
#include "players/view/AnimWeaponWalk.h"

namespace {

template <class T>
T* AddTo(engine::Transform* node) {
  T* component = node->sceneObject()->AddComponent<T>();
  component->InitVEComponent();
  return component;
}

}  // namespace

std::unique_ptr<IViewMotion> ViewMotionRig::Attach(LocalPlayer& player) {
  engine::Transform* root = player.transform();
  engine::Transform* nodes[6] = {};
  const char* paths[6] = {CAMERA_ANIMATIONS, CAMERA_KNIFE_ANIM, BREATH_ANIMATION,
                          WEAPON_WALK_ANIMS, TILT_WEAPONS,      PLAYER_WEAPONS};
  // All nodes are found before the first component is added, so a missing one leaves the rig
  // unchanged and the caller gets null.
  for (int i = 0; i < 6; ++i) {
    nodes[i] = root->Find(paths[i]);
    if (nodes[i] == nullptr) {
      engine::Log::Error("ViewMotionRig", std::string("the rig has no node ") + paths[i]);
      return nullptr;
    }
  }
  auto* camera = AddTo<AnimCamera>(nodes[0]);
  AddTo<AnimWeaponTilt>(nodes[1]);
  AddTo<AnimBreath>(nodes[2]);
  auto* walk = AddTo<AnimWeaponWalk>(nodes[3]);
  AddTo<AnimWeaponTiltSideways>(nodes[4]);
  // Last: it takes its rest position from the finished rig.
  AddTo<AnimWeaponDelay>(nodes[5]);
  // The rig holds plain pointers to components that belong to the nodes' scene objects, so it must
  // not be used after those are destroyed.
  return std::make_unique<ViewMotionRig>(camera, walk);
}

void ViewMotionRig::CameraRun() {
  _camera->CameraRunAnim();
}

void ViewMotionRig::CameraIdle() {
  _camera->CameraIdleAnim();
}

void ViewMotionRig::WeaponWalk(float speed) {
  _walk->PlayWalkAnimation(speed);
}

void ViewMotionRig::WeaponIdle() {
  _walk->PlayIdleAnimation();
}
