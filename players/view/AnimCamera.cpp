/*
 * Switches the camera between its run clip and rest pose on request; InitVEComponent must come
 * first, as both calls do nothing without the animation player.
 */
#include "players/view/AnimCamera.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipFile.h"
#include "players/view/ViewMotionClips.h"

void AnimCamera::InitVEComponent() {
  VEComponent::InitVEComponent();
  _animation = _sceneObject->AddComponent<engine::Animation>();
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::CAMERA_RUN_RESOURCE),
                      ViewMotionClips::CAMERA_RUN_STATE);
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::IDLE_RESOURCE),
                      ViewMotionClips::IDLE_STATE);
}

void AnimCamera::CameraRunAnim() {
  if (_animation == nullptr) return;
  // A clip of 1.5 seconds gets speed 3 and so lasts 0.5 seconds; a missing state skips only this
  // scaling.
  if (engine::AnimationState* run = _animation->GetState(ViewMotionClips::CAMERA_RUN_STATE))
    run->speed = 2.f * run->length();
  _animation->CrossFade(ViewMotionClips::CAMERA_RUN_STATE);
}

void AnimCamera::CameraIdleAnim() {
  if (_animation == nullptr) return;
  _animation->Stop(ViewMotionClips::CAMERA_RUN_STATE);
  _animation->CrossFade(ViewMotionClips::IDLE_STATE);
}
